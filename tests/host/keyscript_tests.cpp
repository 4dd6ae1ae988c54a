/*
 * Tests the key script from text to keyboard buffer. parse_key_script turns text into a list of
 * 16-bit key codes with polls and shots kept beside it, key_script_item turns a code back into
 * text, and KeyPlayer feeds the parsed keys into the emulated keyboard. The player tests call
 * on_wait and on_poll by hand, in place of a program's blocking reads and polls, and look at the
 * shared pc::kbd after each call. They therefore reset the machine and clear its hooks first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/keyscript.h"
#include "pc/keyboard.h"
#include "pc/machine.h"

using host::KeyPlayer;
using host::ScriptError;
using host::KeyScript;

namespace {
// Parses a script that is expected to be valid. A parse error is reported as a test failure with
// its description, but the function still returns, so the caller's comparison runs as well.
std::vector<uint16_t> codes(const std::string& script) {
    KeyScript parsed;
    ScriptError e;
    EXPECT_TRUE(host::parse_key_script(script, &parsed, &e)) << e.describe();
    return parsed.keys;
}
}  // namespace

// A code holds the scan code in its high byte and the character in its low byte: a is 0x1E with
// 0x61, and A differs only in the low byte. Keys without a character, such as {Up}, have 0 there.
// Line breaks, {poll} and {shot} add no code of their own.
TEST(KeyScript, ItemsAndTheirCodes) {
    struct Case {
        const char* script;
        std::vector<uint16_t> want;
    } cases[] = {
        {"a", {0x1E61}},
        {"A", {0x1E41}},
        {"1", {0x0231}},
        {" ", {0x3920}},
        {"{Enter}", {0x1C0D}},
        {"{enter}{ESC}", {0x1C0D, 0x011B}},
        {"{Backspace}{Tab}", {0x0E08, 0x0F09}},
        {"{Up}{Down}{Left}{Right}", {0x4800, 0x5000, 0x4B00, 0x4D00}},
        {"{Home}{End}{PgUp}{PgDn}{Ins}{Del}", {0x4700, 0x4F00, 0x4900, 0x5100, 0x5200, 0x5300}},
        {"{F1}{F10}{F11}{F12}", {0x3B00, 0x4400, 0x8500, 0x8600}},
        {"{KP8}{KP4}{KP6}{KP2}{KP0}", {0x4838, 0x4B34, 0x4D36, 0x5032, 0x5230}},
        {"{0x06FF}{0x1c0d}", {0x06FF, 0x1C0D}},
        {"{lbrace}{rbrace}", {0x1A7B, 0x1B7D}},
        {"a\nb\r\nc", {0x1E61, 0x3062, 0x2E63}},
        {"{poll 5}x{shot a.png}y", {0x2D78, 0x1579}},
    };
    for (const auto& c : cases) EXPECT_EQ(codes(c.script), c.want) << c.script;
}

// What the recorder writes for each key parses back to that key.
TEST(KeyScript, EveryCodeHasAnItemThatParsesBackToIt) {
    struct Case {
        uint16_t code;
        const char* item;
    } cases[] = {
        {0x1E61, "a"},        {0x1E41, "A"},         {0x3920, " "},       {0x1C0D, "{Enter}"}, {0x011B, "{Esc}"},
        {0x4800, "{Up}"},     {0x4900, "{PgUp}"},    {0x5100, "{PgDn}"},  {0x8600, "{F12}"},   {0x4838, "{KP8}"},
        {0x1A7B, "{lbrace}"}, {0x1B7D, "{rbrace}"},  {0x48E0, "{0x48E0}"}, {0x1000, "{0x1000}"}, {0x0082, "{0x0082}"},
        {0x1E00 | '!', "{0x1E21}"},  // '!' from the wrong key is not '!'
    };
    // A code that has neither a name nor a matching plain character is written in hexadecimal, so
    // no key is lost in a recording.
    for (const auto& c : cases) {
        EXPECT_EQ(host::key_script_item(c.code), c.item);
        EXPECT_EQ(codes(host::key_script_item(c.code)), std::vector<uint16_t>{c.code}) << c.item;
    }
    // Samples 551 codes over the whole 16-bit range. The counter is 32 bits wide because a 16-bit
    // one could never reach 0x10000 and the loop would not end.
    for (uint32_t code = 0; code < 0x10000; code += 0x77) {
        const uint16_t k = static_cast<uint16_t>(code);
        EXPECT_EQ(codes(host::key_script_item(k)), std::vector<uint16_t>{k}) << host::key_script_item(k);
    }
}

TEST(KeyScript, ErrorsNameTheirPosition) {
    struct Case {
        std::string script;
        int line, column;
        const char* part;
    } cases[] = {
        {"ab{Foo}", 1, 3, "unknown key name"},
        {"{poll x}a", 1, 1, "bad number"},
        {"{poll -1}a", 1, 1, "bad number"},
        {"{poll 99999999999}a", 1, 1, "bad number"},
        {"{poll 2000000000}a", 1, 1, "too large"},
        {"x\n  {Enter", 2, 3, "not closed"},
        {"{Enter{Esc}", 1, 1, "not closed"},
        {"a}", 1, 2, "without '{'"},
        {std::string("ab\0c", 4), 1, 3, "NUL"},
        {"{0x12345}", 1, 1, "bad key code"},
        {"{0xZZ}", 1, 1, "bad key code"},
        {"{}", 1, 1, "empty"},
        {"{shot}", 1, 1, "needs a file"},
        {"a{poll 3}", 1, 10, "no key after it"},
        {"\xc3\xa9", 1, 1, "no key"},
        {"ab\n{shot x.bmp}", 2, 1, "unknown file type"},
        {"{shot noending}", 1, 1, "unknown file type"},
        {std::string(host::kMaxScriptBytes + 1, 'a'), 1, 1, "too large"},
        {[] {
             std::string many;
             // The <= makes one shot more than the limit. Each item is 12 characters long, so with
             // a limit of 10000 the first one too many starts at column 120001.
             for (size_t i = 0; i <= host::kMaxScriptShots; ++i) many += "{shot s.txt}";
             return many;
         }(),
         1, 1 + 12 * static_cast<int>(host::kMaxScriptShots), "more than 10000 shots"},
    };
    // Lines and columns count from 1, and the position is where the faulty item begins, even if
    // the fault shows later: the unclosed {Enter on the second line is reported at its brace,
    // column 3. A poll without a key is found only at the end, so "a{poll 3}", nine characters
    // long, gives column 10.
    for (const auto& c : cases) {
        KeyScript parsed;
        ScriptError e;
        EXPECT_FALSE(host::parse_key_script(c.script, &parsed, &e)) << c.script.substr(0, 40);
        EXPECT_EQ(e.line, c.line) << c.script;
        EXPECT_EQ(e.column, c.column) << c.script;
        EXPECT_NE(e.message.find(c.part), std::string::npos) << c.script << ": " << e.message;
    }
}

class PlayerTest : public ::testing::Test {
protected:
    // With both hooks null, keys enter the buffer only through the tests' own calls to the player.
    void SetUp() override {
        pc::machine_reset();
        pc::hooks.wait = nullptr;
        pc::hooks.poll = nullptr;
    }
    // The shot callback writes no file; it notes the name and how many keys were waiting at that
    // moment, as in "one.png@0". It captures this, so the player must not outlive the fixture.
    KeyPlayer make(const std::string& script) {
        KeyScript parsed;
        ScriptError e;
        EXPECT_TRUE(host::parse_key_script(script, &parsed, &e));
        return KeyPlayer(parsed, [this](const std::string& f) { shots.push_back(f + "@" + std::to_string(pc::kbd.count)); });
    }
    std::vector<std::string> shots;
};

TEST_F(PlayerTest, KeysGoInOnlyWhenABlockingReadFindsTheBufferEmpty) {
    KeyPlayer p = make("ab");
    // The result tells whether the run can go on: true while the script still has keys, false once
    // it is used up.
    EXPECT_TRUE(p.on_poll());  // a poll does not deliver a plain key
    EXPECT_TRUE(pc::keyboard_empty());
    EXPECT_TRUE(p.on_wait());
    EXPECT_EQ(pc::kbd.count, 1);
    EXPECT_EQ(pc::keyboard_pop(), 0x1E61);
    EXPECT_TRUE(p.on_wait());
    EXPECT_EQ(pc::keyboard_pop(), 0x3062);
    EXPECT_FALSE(p.on_wait());  // used up
    EXPECT_FALSE(p.on_poll());
}

TEST_F(PlayerTest, PollNDeliversOnTheNPlusFirstEmptyPoll) {
    KeyPlayer p = make("{poll 3}x");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(p.on_poll());
        EXPECT_TRUE(pc::keyboard_empty()) << i;
    }
    // The three polls before this one found nothing, which uses up the count of 3; the fourth
    // delivers x.
    EXPECT_TRUE(p.on_poll());
    EXPECT_EQ(pc::kbd.count, 1);
}

TEST_F(PlayerTest, PollZeroAndABlockingReadBeforeTheCount) {
    KeyPlayer p = make("{poll 0}a{poll 100}b");
    EXPECT_TRUE(p.on_poll());
    EXPECT_EQ(pc::keyboard_pop(), 0x1E61);
    EXPECT_TRUE(p.on_poll());
    // Only one poll of the 100 has passed. A program that blocks makes no more polls, so waiting
    // for the count would hang it; the key goes in at once.
    EXPECT_TRUE(p.on_wait());  // blocking read: at once
    EXPECT_EQ(pc::keyboard_pop(), 0x3062);
}

TEST_F(PlayerTest, ShotsHappenRightBeforeTheNextKeyOrAtTheEnd) {
    KeyPlayer p = make("{shot one.png}a{shot two.txt}{shot three.idx}");
    EXPECT_TRUE(p.on_wait());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0], "one.png@0");  // before the key went in
    // Exhausted speaks of keys only: two shots are still due here, and finish takes them.
    EXPECT_TRUE(p.exhausted());
    p.finish();
    EXPECT_EQ(shots.size(), 3u);
    // The a was never popped, so one key is still in the buffer when the last shots are taken.
    EXPECT_EQ(shots[2], "three.idx@1");
}

TEST(KeyScript, LongScriptsAndLargeCounts) {
    KeyScript parsed;
    ScriptError e;
    const std::string big(65536, 'a');
    ASSERT_TRUE(host::parse_key_script(big, &parsed, &e));
    EXPECT_EQ(parsed.keys.size(), 65536u);
    ASSERT_TRUE(host::parse_key_script("{poll 1000000000}x", &parsed, &e));
    EXPECT_EQ(parsed.poll_before(0), 1000000000L);
    std::string unclosed = std::string(70000, 'b') + "{Enter";
    EXPECT_FALSE(host::parse_key_script(unclosed, &parsed, &e));
    // The column counts from 1 and the offset from 0, so the brace after 70000 letters is at
    // column 70001 and offset 70000.
    EXPECT_EQ(e.column, 70001);
    EXPECT_EQ(e.offset, 70000u);
}

// The largest script a run takes stays small in memory: two bytes a key.
TEST(KeyScript, TheLargestScriptIsHeldCompactly) {
    KeyScript parsed;
    ScriptError e;
    ASSERT_TRUE(host::parse_key_script(std::string(host::kMaxScriptBytes, 'a'), &parsed, &e)) << e.describe();
    EXPECT_EQ(parsed.keys.size(), host::kMaxScriptBytes);
    // Two bytes a key, times two for the spare room a growing vector may hold.
    EXPECT_LE(parsed.keys.capacity() * sizeof parsed.keys[0], 2 * 2 * host::kMaxScriptBytes);
    EXPECT_TRUE(parsed.polls.empty());
    // Polls and shots sit beside the keys, each at its key.
    ASSERT_TRUE(host::parse_key_script("a{poll 5}b{shot x.txt}c{poll 0}d", &parsed, &e));
    EXPECT_EQ(parsed.keys.size(), 4u);
    // The result -1 means that the key has no poll count, which differs from {poll 0}: that one
    // delivers the key at the first poll.
    EXPECT_EQ(parsed.poll_before(0), -1);
    EXPECT_EQ(parsed.poll_before(1), 5);
    EXPECT_EQ(parsed.poll_before(2), -1);
    EXPECT_EQ(parsed.poll_before(3), 0);
    ASSERT_EQ(parsed.shots.size(), 1u);
    // The number is the index of the key the shot precedes: 2 is c, after a and b.
    EXPECT_EQ(parsed.shots[0].first, 2u);
    EXPECT_EQ(parsed.shots[0].second, "x.txt");
}
