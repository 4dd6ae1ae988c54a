// What was typed, as a key script: every key as it entered the keyboard
// buffer, with a {poll N} before a key that arrived at a poll, so that the
// script played back (--keys-file) gives the program the same keys at the
// same points. Keys delivered at a blocking read need nothing more.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>

namespace host {

class KeyRecorder {
public:
    // On the program's thread, in the host's hooks: a poll found the
    // buffer empty (and the hook is about to be asked for a key).
    void empty_poll() { ++polls_; }
    // A key went into the buffer: at_poll when the poll hook put it there.
    void delivered(uint16_t code, bool at_poll);
    // The script so far (any thread).
    std::string script() const;

private:
    long polls_ = 0;  // empty polls since the last key, the current one included
    mutable std::mutex mutex_;
    std::string script_;
};

// The run's recorder: every host feeds it, shots and --record read it.
extern KeyRecorder recorder;

}  // namespace host
