// Key scripts: text typed into a program as BIOS key codes.
//
// Grammar: each character types itself as the US-keyboard key that makes
// it (Shift implied); line breaks only lay the script out; a tab is the Tab
// key. Braces hold names, case-insensitive: Enter Esc Backspace Tab, Up
// Down Left Right Home End PgUp PgDn Ins Del, F1..F12, KP0..KP9 (NumLock
// on), 0xHHHH (any code), lbrace rbrace, "poll N" (the next key waits for
// N polls of the empty buffer), "shot FILE" (a shot before the next key).
//
// KeyPlayer feeds a parsed script into the keyboard by HOST.md's delivery
// rules: keys go into the buffer only when a blocking read finds it empty,
// or, after "poll N", on the (N+1)-th poll that finds it empty.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

struct ScriptItem {
    enum class Kind { Key, Shot } kind = Kind::Key;
    uint16_t code = 0;
    long poll = -1;  // polls to wait before the key; -1: only on a blocking read
    std::string file;
};

struct ScriptError {
    size_t offset = 0;  // 0-based byte offset in the script
    int line = 1, column = 1;
    std::string message;
    std::string describe() const;
};

constexpr long kMaxPoll = 1000000000L;

// Parses a script; false and *error on a fault.
bool parse_key_script(const std::string& text, std::vector<ScriptItem>* items, ScriptError* error);

class KeyPlayer {
public:
    using ShotFn = std::function<void(const std::string&)>;
    KeyPlayer(std::vector<ScriptItem> items, ShotFn shot) : items_(std::move(items)), shot_(std::move(shot)) {}

    // A blocking read found the buffer empty: deliver the next key. False
    // when no key is left (the script is used up).
    bool on_wait();
    // A poll found the buffer empty. False when no key is left.
    bool on_poll();
    bool exhausted() const;
    // Carries out the shots left at the end of the run.
    void finish();

private:
    void run_shots();
    bool deliver();
    std::vector<ScriptItem> items_;
    ShotFn shot_;
    size_t next_ = 0;
    long polls_ = 0;
};

}  // namespace host
