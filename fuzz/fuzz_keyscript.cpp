// The key-script parser.
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "host/keyscript.h"

int fuzz_keyscript(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<host::ScriptItem> items;
    host::ScriptError error;
    if (host::parse_key_script(text, &items, &error)) {
        FUZZ_CHECK(items.size() <= size);
        for (const auto& it : items) {
            FUZZ_CHECK(it.poll >= -1 && it.poll <= host::kMaxPoll);
            FUZZ_CHECK(it.kind != host::ScriptItem::Kind::Shot || !it.file.empty());
        }
    } else {
        FUZZ_CHECK(error.offset <= size);
        FUZZ_CHECK(error.line >= 1 && error.column >= 1);
        FUZZ_CHECK(!error.message.empty());
    }
    return 0;
}
