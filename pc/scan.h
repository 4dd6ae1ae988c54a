// The scanf engine of the run time, over any source of characters: the
// console (cscanf), DOS line input (scanf) or a string (scan_string).
// Integer conversions store DOS widths: %d, %i, %u, %x, %o a 16-bit int,
// %ld a 32-bit long.
#pragma once
#include <cstdarg>

namespace pc {

class ScanSource {
public:
    virtual ~ScanSource() = default;
    virtual int get() = 0;
    virtual void unget(int c) = 0;
    int consumed = 0;
};

int scan_engine(ScanSource& s, const char* fmt, va_list ap);

}  // namespace pc
