// The key-script parser.
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "host/keyscript.h"

// Parses arbitrary bytes as a key script and checks what each outcome promises: on success,
// bounded counts and indexes that fit the key list; on failure, a position within the text and a
// message.
int fuzz_keyscript(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    host::KeyScript script;
    host::ScriptError error;
    if (host::parse_key_script(text, &script, &error)) {
        FUZZ_CHECK(script.keys.size() <= size);
        FUZZ_CHECK(script.shots.size() <= host::kMaxScriptShots);
        for (size_t i = 0; i < script.polls.size(); ++i) {
            FUZZ_CHECK(script.polls[i].first < script.keys.size());
            // Strictly rising key indexes mean at most one poll entry per key.
            FUZZ_CHECK(i == 0 || script.polls[i - 1].first < script.polls[i].first);
            FUZZ_CHECK(static_cast<long>(script.polls[i].second) <= host::kMaxPoll);
        }
        for (const auto& shot : script.shots) {
            // Unlike a poll, a shot may carry an index equal to the key count, one past the last
            // key.
            FUZZ_CHECK(shot.first <= script.keys.size());
            FUZZ_CHECK(!shot.second.empty());
        }
    } else {
        FUZZ_CHECK(error.offset <= size);
        FUZZ_CHECK(error.line >= 1 && error.column >= 1);
        FUZZ_CHECK(!error.message.empty());
    }
    return 0;
}
