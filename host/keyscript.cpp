/*
 * Turns key script text into BIOS key codes and feeds them to the emulated keyboard one at a time.
 * The parser builds a list of keys, with poll counts and shots stored beside it under the index of
 * the key they precede. The player walks the three lists with its own cursors, moved on by the
 * host whenever the program finds the keyboard buffer empty. Blocking reads release the next key
 * at once, while polls release it only when its count has run out.
 */
#include "host/keyscript.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "host/shot.h"
#include "pc/keyboard.h"

namespace host {

namespace {

struct Named {
    const char* name;
    uint16_t code;
};

// Names are in lower case because key_script_item compares and recases them in that form; the
// parser ignores case.
constexpr Named kNames[] = {
    {"enter", 0x1C0D}, {"esc", 0x011B},  {"backspace", 0x0E08}, {"tab", 0x0F09},    {"up", 0x4800},
    {"down", 0x5000},  {"left", 0x4B00}, {"right", 0x4D00},     {"home", 0x4700},   {"end", 0x4F00},
    {"pgup", 0x4900},  {"pgdn", 0x5100}, {"ins", 0x5200},       {"del", 0x5300},    {"f1", 0x3B00},
    {"f2", 0x3C00},    {"f3", 0x3D00},   {"f4", 0x3E00},        {"f5", 0x3F00},     {"f6", 0x4000},
    {"f7", 0x4100},    {"f8", 0x4200},   {"f9", 0x4300},        {"f10", 0x4400},    {"f11", 0x8500},
    {"f12", 0x8600},   {"kp0", 0x5230},  {"kp1", 0x4F31},       {"kp2", 0x5032},    {"kp3", 0x5133},
    {"kp4", 0x4B34},   {"kp5", 0x4C35},  {"kp6", 0x4D36},       {"kp7", 0x4737},    {"kp8", 0x4838},
    {"kp9", 0x4939},   {"lbrace", 0x1A7B}, {"rbrace", 0x1B7D},
};

void position(const std::string& text, size_t offset, ScriptError* e) {
    e->offset = offset;
    e->line = 1;
    e->column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++e->line;
            e->column = 1;
        } else {
            ++e->column;
        }
    }
}

bool fail(const std::string& text, size_t offset, const std::string& message, ScriptError* e) {
    position(text, offset, e);
    e->message = message;
    return false;
}

}  // namespace

std::string key_script_item(uint16_t code) {
    const uint8_t ch = static_cast<uint8_t>(code);
    // The low byte alone does not settle the key: 0x4C35 ends in '5' but is the keypad's kp5, so
    // the whole code must match.
    if (ch >= 0x20 && ch < 0x7F && ch != '{' && ch != '}' && pc::key_code_for_char(ch) == code)
        return std::string(1, static_cast<char>(ch));
    for (const auto& n : kNames)
        if (n.code == code) {
            std::string name = n.name;
            if (name == "pgup") name = "PgUp";
            else if (name == "pgdn") name = "PgDn";
            else if (name.rfind("kp", 0) == 0) name = "KP" + name.substr(2);
            else if (name != "lbrace" && name != "rbrace") name[0] = static_cast<char>(std::toupper(name[0]));
            return "{" + name + "}";
        }
    // Codes with no character or name come out as hex, which the parser's 0x branch reads back.
    char hex[16];
    std::snprintf(hex, sizeof hex, "{0x%04X}", code);
    return hex;
}

std::string ScriptError::describe() const {
    return "key script, line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

long KeyScript::poll_before(size_t k) const {
    // Entries are in key order because the parser appends them as keys grow, so a binary search
    // works. With (1,5) and (3,2), key 3 gives 2 and key 2 gives -1.
    const auto it = std::lower_bound(polls.begin(), polls.end(), std::make_pair(static_cast<uint32_t>(k), 0u));
    return it != polls.end() && it->first == k ? static_cast<long>(it->second) : -1;
}

// The result is filled in as the text is read, so after a false return *script may hold only the
// keys before the fault.
bool parse_key_script(const std::string& text, KeyScript* script, ScriptError* error) {
    *script = KeyScript{};
    if (text.size() > kMaxScriptBytes)
        return fail(text, 0, "the script is too large (" + std::to_string(text.size()) + " bytes; at most " +
                                 std::to_string(kMaxScriptBytes) + ")", error);
    // -1 means no count is waiting; 0 cannot, since {poll 0} is valid and releases the key on the
    // first empty poll.
    long pending_poll = -1;
    auto add_key = [&](uint16_t code) {
        // Must run before the key is appended, while the size is still that key's index: "a{poll
        // 3}b" stores (1,3) for b.
        if (pending_poll >= 0)
            script->polls.emplace_back(static_cast<uint32_t>(script->keys.size()), static_cast<uint32_t>(pending_poll));
        pending_poll = -1;
        script->keys.push_back(code);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == '\n' || ch == '\r') continue;
        if (ch == '\t') {
            add_key(0x0F09);
            continue;
        }
        if (ch == '}') return fail(text, i, "'}' without '{' (write {rbrace} for the character)", error);
        if (ch == 0) return fail(text, i, "NUL byte in the script", error);
        if (ch == '{') {
            const size_t close = text.find('}', i + 1);
            // Another '{' before the '}' means the first was left open, so "{up{down}" is reported
            // at its first brace.
            const size_t nested = text.find('{', i + 1);
            if (close == std::string::npos || (nested != std::string::npos && nested < close))
                return fail(text, i, "'{' is not closed", error);
            const std::string body = text.substr(i + 1, close - i - 1);
            // The name comparisons below stop at a NUL, so without this check any bytes after it
            // would be ignored.
            if (body.find('\0') != std::string::npos) return fail(text, i, "NUL byte inside braces", error);
            if (body.find('\n') != std::string::npos) return fail(text, i, "'{' is not closed on its line", error);
            const size_t start = i;
            // Moves on to the closing brace now, so every continue below resumes after it; errors
            // use start to point at the opening one.
            i = close;
            if (body.empty()) return fail(text, start, "empty '{}'", error);
            // Requiring the end or a space after the word sends "polls" on to the unknown-name
            // error.
            if (strncasecmp(body.c_str(), "poll", 4) == 0 && (body.size() == 4 || body[4] == ' ')) {
                size_t p = 4;
                while (p < body.size() && body[p] == ' ') ++p;
                const std::string num = body.substr(p);
                // Ten digits leave room for the largest count, 1000000000, while keeping the
                // conversion short; larger values fail the next test.
                if (num.empty() || num.size() > 10 || num.find_first_not_of("0123456789") != std::string::npos)
                    return fail(text, start, "bad number in {poll N}: '" + num + "'", error);
                const long n = std::strtol(num.c_str(), nullptr, 10);
                if (n > kMaxPoll) return fail(text, start, "poll count " + num + " is too large (at most 1000000000)", error);
                if (pending_poll >= 0) return fail(text, start, "two {poll} without a key between them", error);
                pending_poll = n;
                continue;
            }
            if (strncasecmp(body.c_str(), "shot", 4) == 0 && (body.size() == 4 || body[4] == ' ')) {
                size_t p = 4;
                while (p < body.size() && body[p] == ' ') ++p;
                if (p >= body.size()) return fail(text, start, "{shot FILE} needs a file name", error);
                const std::string file = body.substr(p);
                if (!shot_type_known(file))
                    return fail(text, start, "{shot " + file + "}: unknown file type (use .png, .idx or .txt)", error);
                if (script->shots.size() >= kMaxScriptShots)
                    return fail(text, start, "more than " + std::to_string(kMaxScriptShots) + " shots in the script", error);
                // The index is the number of keys so far: in "ab{shot x.png}c" it is 2, so the
                // shot falls between b and c.
                script->shots.emplace_back(static_cast<uint32_t>(script->keys.size()), file);
                continue;
            }
            if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
                const std::string hex = body.substr(2);
                // Four hex digits at most, so the value fits the 16-bit code without loss.
                if (hex.size() > 4 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                    return fail(text, start, "bad key code '{" + body + "}' (want {0xHHHH})", error);
                add_key(static_cast<uint16_t>(std::strtoul(hex.c_str(), nullptr, 16)));
                continue;
            }
            bool found = false;
            for (const auto& n : kNames) {
                if (strcasecmp(body.c_str(), n.name) == 0) {
                    add_key(n.code);
                    found = true;
                    break;
                }
            }
            if (!found) return fail(text, start, "unknown key name '{" + body + "}'", error);
            continue;
        }
        if (ch < 0x20 || ch >= 0x7F) return fail(text, i, "character " + std::to_string(ch) + " has no key on a US keyboard", error);
        add_key(pc::key_code_for_char(ch));
    }
    // A count is stored only when a key follows, so a trailing one would otherwise vanish
    // silently.
    if (pending_poll >= 0) return fail(text, text.size(), "{poll N} at the end of the script, with no key after it", error);
    return true;
}

void KeyPlayer::run_shots() {
    // next_key_ equals the number of keys delivered, so a shot with index 2 is due once two have
    // gone in.
    while (next_shot_ < script_.shots.size() && script_.shots[next_shot_].first <= next_key_) {
        if (shot_) shot_(script_.shots[next_shot_].second);
        ++next_shot_;
    }
}

bool KeyPlayer::exhausted() const { return next_key_ >= script_.keys.size(); }

bool KeyPlayer::deliver() {
    // Shots come before the push, so they show the screen as it was before the program receives
    // this key.
    run_shots();
    if (exhausted()) return false;
    pc::keyboard_push(script_.keys[next_key_]);
    ++next_key_;
    // The count restarts with each key, so polls spent on one never shorten the wait of the next.
    polls_ = 0;
    return true;
}

// Ignores any poll count on the key, because a program blocked in a read makes no more polls.
bool KeyPlayer::on_wait() {
    if (exhausted()) return false;
    return deliver();
}

// Keeps the same rules as quiet_poll in the header, so the two must change together.
bool KeyPlayer::on_poll() {
    if (exhausted()) return false;
    // Entries for keys already delivered, perhaps by a blocking read, are skipped first.
    const auto& polls = script_.polls;
    while (next_poll_ < polls.size() && polls[next_poll_].first < next_key_) ++next_poll_;
    if (next_poll_ >= polls.size() || polls[next_poll_].first != next_key_) return true;
    // With a count of 2, two polls raise polls_ to 2 and the third delivers the key.
    if (polls_ >= static_cast<long>(polls[next_poll_].second)) return deliver();
    ++polls_;
    return true;
}

void KeyPlayer::finish() {
    for (; next_shot_ < script_.shots.size(); ++next_shot_)
        if (shot_) shot_(script_.shots[next_shot_].second);
    // Marks the script as used up, so a later wait or poll returns false instead of typing
    // leftover keys.
    next_key_ = script_.keys.size();
}

}  // namespace host
