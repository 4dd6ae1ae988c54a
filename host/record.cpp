#include "host/record.h"

#include <algorithm>

#include "host/keyscript.h"

namespace host {

KeyRecorder recorder;

void KeyRecorder::delivered(uint16_t code, bool at_poll) {
    std::string item;
    // The key arrived at the polls_-th empty poll: the polls before it
    // found nothing.
    if (at_poll) item = "{poll " + std::to_string(std::min<long>(std::max<long>(polls_ - 1, 0), kMaxPoll)) + "}";
    item += key_script_item(code);
    if (code == 0x1C0D) item += '\n';  // a line a typed line: line breaks are not keys
    polls_ = 0;
    std::lock_guard<std::mutex> lock(mutex_);
    script_ += item;
}

std::string KeyRecorder::script() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return script_;
}

}  // namespace host
