// Key scripts: text typed into a program as BIOS key codes.
//
// Grammar: each character types itself as the US-keyboard key that makes
// it (Shift implied); line breaks only lay the script out; a tab is the Tab
// key. Braces hold names, case-insensitive: Enter Esc Backspace Tab, Up
// Down Left Right Home End PgUp PgDn Ins Del, F1..F12, KP0..KP9 (NumLock
// on), 0xHHHH (any code), lbrace rbrace, "poll N" (the next key waits for
// N polls of the empty buffer), "shot FILE" (a shot before the next key).
//
// KeyPlayer feeds a parsed script into the keyboard: keys go into the
// buffer only when a blocking read finds it empty, or, after "poll N", on
// the (N+1)-th poll that finds it empty.
//
// A parsed script holds two bytes a key, with the few poll counts and shots
// beside them; a script is at most kMaxScriptBytes of text.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace host {

constexpr long kMaxPoll = 1000000000L;
constexpr size_t kMaxScriptBytes = 16u << 20;
constexpr size_t kMaxScriptShots = 10000;

struct KeyScript {
    std::vector<uint16_t> keys;  // in the order typed
    // (key index, polls to wait before that key), by key index; a key
    // without one waits for a blocking read.
    std::vector<std::pair<uint32_t, uint32_t>> polls;
    // (keys typed before it, file), in script order.
    std::vector<std::pair<uint32_t, std::string>> shots;
    // The poll count before key k, -1 when it has none.
    long poll_before(size_t k) const;
};

struct ScriptError {
    size_t offset = 0;  // 0-based byte offset in the script
    int line = 1, column = 1;
    std::string message;
    std::string describe() const;
};

// One key as a script item: the character that types it, its {Name}, or
// {0xHHHH}; parsing the item gives the code back.
std::string key_script_item(uint16_t code);

// Parses a script; false and *error on a fault.
bool parse_key_script(const std::string& text, KeyScript* script, ScriptError* error);

class KeyPlayer {
public:
    using ShotFn = std::function<void(const std::string&)>;
    KeyPlayer(KeyScript script, ShotFn shot) : script_(std::move(script)), shot_(std::move(shot)) {}

    // A blocking read found the buffer empty: deliver the next key. False
    // when no key is left (the script is used up).
    bool on_wait();
    // A poll found the buffer empty. False when no key is left.
    bool on_poll();
    // The same for a poll at which nothing is to happen (no key due, no
    // shot): counts it and is true; false where on_poll must be asked.
    // It does no floating-point work, so a host can try it before
    // switching the traps off.
    bool quiet_poll() {
        if (next_key_ >= script_.keys.size()) return false;
        const auto& polls = script_.polls;
        while (next_poll_ < polls.size() && polls[next_poll_].first < next_key_) ++next_poll_;
        if (next_poll_ >= polls.size() || polls[next_poll_].first != next_key_) return true;
        if (polls_ >= static_cast<long>(polls[next_poll_].second)) return false;
        ++polls_;
        return true;
    }
    bool exhausted() const;
    // Carries out the shots left at the end of the run.
    void finish();

private:
    void run_shots();
    bool deliver();
    KeyScript script_;
    ShotFn shot_;
    size_t next_key_ = 0, next_shot_ = 0, next_poll_ = 0;
    long polls_ = 0;
};

}  // namespace host
