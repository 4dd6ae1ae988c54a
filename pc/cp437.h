// The adapter's character set: code page 437, the upper half as Unicode.
#pragma once
#include <cstdint>

namespace pc {

// Code points of characters 0x80-0xFF.
extern const char16_t kCp437High[128];

}  // namespace pc
