/*
 * Keeps key codes in a ring inside kbd and answers the INT 16h calls from it. Hosts add codes at
 * either end; a read takes the one at the head, after keyboard_wait has called the wait hook until
 * a key is there. Standard calls pass each code through standard_filter, which rewrites or rejects
 * it, and go on to the next key after a rejection.
 */
#include "pc/keyboard.h"

#include "pc/bios.h"

namespace pc {


void keyboard_reset() {
    kbd = Keyboard{};
}

bool keyboard_push(uint16_t code) {
    if (kbd.count == kKeyBufferSize) return false;
    kbd.codes[(kbd.head + kbd.count) % kKeyBufferSize] = code;
    ++kbd.count;
    return true;
}

bool keyboard_push_front(uint16_t code) {
    if (kbd.count == kKeyBufferSize) return false;
    // Adding the size before the remainder keeps head from going negative: 0 becomes 14.
    kbd.head = (kbd.head + kKeyBufferSize - 1) % kKeyBufferSize;
    kbd.codes[kbd.head] = code;
    ++kbd.count;
    return true;
}

void keyboard_wait() {
    while (kbd.count == 0) {
        if (hooks.wait) hooks.wait();
        else return;  // no host: nothing will ever arrive
    }
}

namespace {
// The standard calls pass only what an 84-key keyboard could make.
bool standard_filter(uint16_t& code) {
    const uint8_t scan = code >> 8, ch = code & 0xFF;
    // 0xE00D becomes 0x1C0D and 0xE02F becomes 0x352F, the codes of the main keys.
    if (scan == 0xE0) {  // keypad Enter and keypad '/'
        code = (ch == 0x2F) ? 0x352F : static_cast<uint16_t>(0x1C00 | ch);
        return true;
    }
    // An enhanced code such as 0x48E0 becomes 0x4800. With scan code 0, 0xE0 is a character and
    // stays.
    if (ch == 0xE0 && scan != 0) code = static_cast<uint16_t>(scan << 8);
    if ((code >> 8) > 0x84) return false;
    if (ch == 0xF0 && scan != 0) return false;
    return true;
}
}  // namespace

uint16_t bios_read_key(bool enhanced) {
    for (;;) {
        keyboard_wait();
        // Still empty means that no wait hook is set.
        if (kbd.count == 0) return 0;
        uint16_t code = keyboard_pop();
        if (enhanced) {
            if ((code & 0xFF) == 0xF0 && (code >> 8)) code &= 0xFF00;
            return code;
        }
        if (standard_filter(code)) return code;
    }
}

bool bios_peek_key(bool enhanced, uint16_t* code) {
    for (;;) {
        if (!keyboard_poll()) return false;
        // The filter changes this copy only, so a later read meets the raw code and filters it
        // again.
        uint16_t c = keyboard_front();
        if (enhanced || standard_filter(c)) {
            *code = c;
            return true;
        }
        keyboard_pop();  // a key the standard call cannot report is thrown away
    }
}

uint8_t bios_shift_flags() { return kbd.shift_flags; }

uint16_t key_code_for_char(uint8_t c) {
    static const char* const kRows[] = {
        // scan 0x02..0x0D, 0x10..0x1B, 0x1E..0x29, 0x2B..0x35
        "1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    static const char* const kShifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
    static const uint8_t kFirstScan[] = {0x02, 0x10, 0x1E, 0x2B};
    if (c == ' ') return 0x3920;
    if (c == '\r') return 0x1C0D;
    if (c == '\n') return 0x1C0A;
    if (c == '\t') return 0x0F09;
    if (c == 8) return 0x0E08;
    if (c == 27) return 0x011B;
    // The column gives the scan code: 'a' is column 0 of the third row, hence 0x1E61, and 'A'
    // gives 0x1E41.
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; kRows[r][i]; ++i) {
            if (static_cast<uint8_t>(kRows[r][i]) == c || static_cast<uint8_t>(kShifted[r][i]) == c)
                return static_cast<uint16_t>(((kFirstScan[r] + i) << 8) | c);
        }
    }
    // Ctrl+A, 1, finds 'a' and gives 0x1E01; 8, 9, 10 and 13 have already returned above.
    if (c >= 1 && c <= 26) {  // Ctrl+letter
        const char letter = static_cast<char>('a' + c - 1);
        for (int r = 1; r < 4; ++r)
            for (int i = 0; kRows[r][i]; ++i)
                if (kRows[r][i] == letter) return static_cast<uint16_t>(((kFirstScan[r] + i) << 8) | c);
    }
    return c;  // no key of its own: scan code 0, as Alt+keypad entry gives
}

// INT 16h.
void keyboard_service(REGS* r) {
    uint16_t code = 0;
    switch (r->h.ah) {
        case 0x00: r->x.ax = bios_read_key(false); break;
        case 0x10: r->x.ax = bios_read_key(true); break;
        case 0x01:
        case 0x11:
            if (bios_peek_key(r->h.ah == 0x11, &code)) {
                r->x.ax = code;
                r->x.flags &= static_cast<uint16_t>(~0x40);
            } else {
                r->x.flags |= 0x40;  // ZF: no key
            }
            break;
        case 0x02: r->h.al = bios_shift_flags(); break;
        default: break;
    }
}

}  // namespace pc
