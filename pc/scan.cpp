/*
 * Walks a scanf format over a character source, stores each converted field through the caller's
 * pointers and stops at the first mismatch. Fields of variable length read one character too far
 * and hand it back, so the next directive starts exactly where the last one ended. The character
 * fetched before the switch is already the field's first. StringSource serves scan_string from
 * memory, and its consumed count drops again on pushback, which keeps %n exact.
 */
#include "pc/scan.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/console.h"
#include "pc/fpu.h"

namespace pc {

namespace {

// There is room for one pushed-back character; a second unget with no get between them would
// overwrite the first.
class StringSource : public ScanSource {
public:
    explicit StringSource(const char* s) : s_(s) {}
    int get() override {
        if (back_ >= 0) {
            const int c = back_;
            back_ = -1;
            ++consumed;
            return c;
        }
        if (!s_[pos_]) return EOF;
        ++consumed;
        // Bytes come out as 0 to 255, so the character 0xFF is not mistaken for EOF.
        return static_cast<uint8_t>(s_[pos_++]);
    }
    void unget(int c) override {
        // get does not count the end of the text, so handing EOF back must not lower the count.
        if (c == EOF) return;
        back_ = c;
        --consumed;
    }

private:
    const char* s_;
    size_t pos_ = 0;
    int back_ = -1;
};

bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The character returned is already consumed: the caller must use it or unget it. EOF is no blank,
// so the loop ends there.
int skip_space(ScanSource& s) {
    int c = s.get();
    while (is_space(c)) c = s.get();
    return c;
}

bool digit_in_base(int c, int base) {
    if (c == EOF) return false;
    if (base == 16) return std::isxdigit(c) != 0;
    if (base == 8) return c >= '0' && c <= '7';
    return c >= '0' && c <= '9';
}

}  // namespace

// Returns the number of fields stored, or EOF when input ends before the first conversion gets a
// character: "5" under "%d%d" gives 1, empty text gives EOF. The pointers must match the widths
// stored, since va_arg cannot check them.
int scan_engine(ScanSource& s, const char* fmt, va_list ap) {
    FpuTrapsOff guard;
    int assigned = 0;
    bool any_input = false;
    for (const char* f = fmt; *f; ++f) {
        if (is_space(static_cast<uint8_t>(*f))) {
            // A blank in the format matches any run of blanks, even none, so the first other
            // character goes back.
            s.unget(skip_space(s));
            continue;
        }
        if (*f != '%' || f[1] == '%') {
            if (*f == '%') ++f;
            const int c = (*f == '%') ? skip_space(s) : s.get();
            if (c != static_cast<uint8_t>(*f)) {
                s.unget(c);
                return assigned;
            }
            continue;
        }
        ++f;
        const bool suppress = *f == '*';
        if (suppress) ++f;
        int width = 0;
        while (*f >= '0' && *f <= '9') width = width * 10 + (*f++ - '0');
        int lmod = 0;  // 0 int, -1 short, 1 long, 2 long double / long long
        if (*f == 'h') { lmod = -1; ++f; if (*f == 'h') ++f; }
        else if (*f == 'l') { lmod = 1; ++f; if (*f == 'l') { lmod = 2; ++f; } }
        else if (*f == 'L') { lmod = 2; ++f; }
        const char conv = *f;
        if (!conv) break;
        if (conv == 'n') {
            // With "%d%n" on "12 34" the blank is read as the third character and pushed back, so
            // 2 is stored. This does not add to the result.
            if (!suppress) *va_arg(ap, int16_t*) = static_cast<int16_t>(s.consumed);
            continue;
        }
        // Only %c takes a blank as data.
        int c = (conv == 'c') ? s.get() : skip_space(s);
        if (c == EOF) return any_input ? assigned : EOF;
        any_input = true;
        std::string text;
        switch (conv) {
            case 'c': {
                const int n = width ? width : 1;
                for (int i = 0; i < n; ++i) {
                    if (i) c = s.get();
                    if (c == EOF) break;
                    text += static_cast<char>(c);
                }
                if (!suppress) {
                    // No terminator is added, and input that ends early stores just what came.
                    std::memcpy(va_arg(ap, char*), text.data(), text.size());
                    ++assigned;
                }
                continue;
            }
            case 's': {
                // The width is tested before c is taken: "%3s" on "abcdef" stores "abc" and hands
                // 'd' back.
                while (c != EOF && !is_space(c) && (!width || static_cast<int>(text.size()) < width)) {
                    text += static_cast<char>(c);
                    c = s.get();
                }
                s.unget(c);
                if (!suppress) {
                    char* out = va_arg(ap, char*);
                    std::memcpy(out, text.c_str(), text.size() + 1);
                    ++assigned;
                }
                continue;
            }
            case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': {
                // 1 << 30 stands for no width. A sign counts towards the limit.
                const int max = width ? width : 1 << 30;
                int base = (conv == 'x' || conv == 'X') ? 16 : conv == 'o' ? 8 : 10;
                if ((c == '-' || c == '+') && static_cast<int>(text.size()) < max) {
                    text += static_cast<char>(c);
                    c = s.get();
                }
                // %i picks the base from the prefix: "017" gives 15 and "0x1F" gives 31.
                if (conv == 'i' && c == '0') {
                    text += '0';
                    c = s.get();
                    base = 8;
                    if (c == 'x' || c == 'X') {
                        text += 'x';
                        c = s.get();
                        base = 16;
                    }
                }
                // The zero taken as a prefix is itself a digit, so a lone "0" under %i still
                // converts.
                bool digits = text.find('0') != std::string::npos;
                while (digit_in_base(c, base) && static_cast<int>(text.size()) < max) {
                    text += static_cast<char>(c);
                    digits = true;
                    c = s.get();
                }
                s.unget(c);
                if (!digits) return assigned;
                // Unsigned conversions pass through here too; the narrowing keeps the low bits, so
                // 40000 is stored as the 16-bit pattern of -25536.
                const long long v = std::strtoll(text.c_str(), nullptr, base);
                if (!suppress) {
                    if (lmod < 0 || lmod == 0) *va_arg(ap, int16_t*) = static_cast<int16_t>(v);
                    else if (lmod == 1) *va_arg(ap, int32_t*) = static_cast<int32_t>(v);
                    else *va_arg(ap, long long*) = v;
                    ++assigned;
                }
                continue;
            }
            case 'f': case 'e': case 'g': case 'E': case 'G': {
                const int max = width ? width : 1 << 30;
                auto take = [&] {
                    text += static_cast<char>(c);
                    c = s.get();
                };
                auto room = [&] { return static_cast<int>(text.size()) < max; };
                if ((c == '-' || c == '+') && room()) take();
                bool digits = false;
                while (c != EOF && std::isdigit(c) && room()) { take(); digits = true; }
                if (c == '.' && room()) {
                    take();
                    while (c != EOF && std::isdigit(c) && room()) { take(); digits = true; }
                }
                // An exponent needs a digit before it. In "1.5e" the 'e' is consumed, and strtod
                // still yields 1.5.
                if (digits && (c == 'e' || c == 'E') && room()) {
                    take();
                    if ((c == '-' || c == '+') && room()) take();
                    while (c != EOF && std::isdigit(c) && room()) take();
                }
                s.unget(c);
                // Words such as "inf" have no digits and end the scan here.
                if (!digits) return assigned;
                const double v = std::strtod(text.c_str(), nullptr);
                if (!suppress) {
                    if (lmod == 1) *va_arg(ap, double*) = v;
                    else if (lmod == 2) *va_arg(ap, long double*) = v;
                    else *va_arg(ap, float*) = static_cast<float>(v);
                    ++assigned;
                }
                continue;
            }
            default:
                s.unget(c);
                return assigned;
        }
    }
    return assigned;
}

int scan_string(const char* text, const char* fmt, ...) {
    StringSource src(text);
    va_list ap;
    va_start(ap, fmt);
    const int n = scan_engine(src, fmt, ap);
    va_end(ap);
    return n;
}

}  // namespace pc
