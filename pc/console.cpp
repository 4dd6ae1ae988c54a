/*
 * Implements windowed console output, teletype output and line-edited input on top of the BIOS
 * layer. Window output runs through con_put, which moves the BIOS cursor within the bounds held in
 * con; the dos_ output functions run through tty_put and take no notice of the window. Both
 * scanning functions give scan_engine a character source whose lines come from edit_line, and the
 * sources differ in where unread characters wait between calls. con also holds one ungetch
 * character and one pending scan code, which getch uses up before it reads a key.
 */
#include "pc/console.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/fpu.h"
#include "pc/keyboard.h"
#include "pc/scan.h"
#include "pc/speaker.h"

namespace pc {


void console_reset() { con = Console{}; }

namespace {

constexpr int kScreenCols = 80, kScreenRows = 25;
constexpr size_t kLineMax = 127;

// --- conio output ---------------------------------------------------------

void scroll_window() {
    bios_scroll_up(1, adapter_is_text() ? con.attr : 0, con.top - 1, con.left - 1, con.bottom - 1, con.right - 1);
}

// Keeps the cursor inside the window (it starts there after window()).
void clamp_cursor() {
    // A column outside the window goes to the left edge, not the nearest one: with columns 10 to
    // 20, a stored 50 becomes 9.
    if (bios.cursor_col < con.left - 1 || bios.cursor_col > con.right - 1) bios.cursor_col = static_cast<uint8_t>(con.left - 1);
    if (bios.cursor_row < con.top - 1 || bios.cursor_row > con.bottom - 1) bios.cursor_row = static_cast<uint8_t>(con.top - 1);
}

void con_put(uint8_t ch) {
    clamp_cursor();
    int col = bios.cursor_col, row = bios.cursor_row;
    switch (ch) {
        case '\n': ++row; break;
        case '\r': col = con.left - 1; break;
        case '\a': speaker_beep(); return;
        case '\b': if (col > con.left - 1) --col; break;
        default:
            if (adapter_is_text()) {
                vga.text[(row * 80 + col) * 2] = ch;
                vga.text[(row * 80 + col) * 2 + 1] = con.attr;
                display_touch();
            } else {
                // Draws at the BIOS cursor, which still holds this cell because col and row are
                // stored only at the end.
                bios_write_char(ch, con.attr & 0x0F, 1);
            }
            if (++col > con.right - 1) {
                col = con.left - 1;
                ++row;
            }
            break;
    }
    if (row > con.bottom - 1) {
        scroll_window();
        row = con.bottom - 1;
    }
    bios.cursor_col = static_cast<uint8_t>(col);
    bios.cursor_row = static_cast<uint8_t>(row);
    display_touch();
}

// The first pass only measures, on a copy because it uses up its argument list; the second fills a
// string with one extra byte for the terminator, which resize drops. An error or an empty result
// gives an empty string.
std::string format(const char* fmt, va_list ap) {
    FpuTrapsOff guard;
    va_list copy;
    va_copy(copy, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, ap);
    out.resize(static_cast<size_t>(n));
    return out;
}

// --- stdio output through the teletype -------------------------------------

void tty_put(uint8_t ch) {
    if (ch == '\n') {
        bios_tty('\r');
        bios_tty('\n');
    } else if (ch == '\t') {
        // The space goes out before the test, so a tab at a stop still moves on: from column 5 to
        // 8, and from 8 to 16.
        do bios_tty(' ');
        while (bios.cursor_col % 8 != 0);
    } else {
        bios_tty(ch);
    }
}

// --- input ----------------------------------------------------------------

// A key from the buffer (INT 16h AH=10h) as DOS passes it on: an extended
// key's low byte is 0.
uint16_t read_dos_key() {
    uint16_t code = bios_read_key(true);
    // 0x48E0 becomes 0x4800, while 0x00E0, a character without a scan code, is kept.
    if ((code & 0xFF) == 0xE0 && (code >> 8)) code &= 0xFF00;
    return code;
}

// The line editor of console and DOS line input: echo through put,
// Backspace erases, Enter ends the line (not echoed here), a full line
// (127 characters) beeps. DOS line input (dos_input) also takes control
// characters and cancels the line with Esc; the console ignores both.
std::string edit_line(void (*put)(uint8_t), bool dos_input) {
    std::string line;
    auto erase = [&] {
        line.pop_back();
        put('\b');
        put(' ');
        put('\b');
    };
    for (;;) {
        const uint8_t ch = read_dos_key() & 0xFF;
        if (ch == '\r') return line;
        if (ch == 8) {
            if (!line.empty()) erase();
            continue;
        }
        if (ch == 27 && dos_input) {
            while (!line.empty()) erase();
            continue;
        }
        if (ch == 0 || (!dos_input && ch < 0x20 && ch != '\t')) continue;
        // Tested after the editing keys, so Enter and Backspace still work on a full line.
        if (line.size() >= kLineMax) {
            speaker_beep();
            continue;
        }
        line += static_cast<char>(ch);
        put(ch);
    }
}

// cscanf's characters: the ungetch character, then lines typed with echo.
class ConsoleSource : public ScanSource {
public:
    int get() override {
        ++consumed;
        if (back_ >= 0) {
            const int c = back_;
            back_ = -1;
            return c;
        }
        if (con.ungot >= 0) {
            const int c = con.ungot;
            con.ungot = -1;
            return c;
        }
        if (pos_ >= line_.size()) read_line();
        return static_cast<uint8_t>(line_[pos_++]);
    }
    void unget(int c) override {
        --consumed;
        back_ = c;
    }
    // Pushes the ending character back and returns the rest of the line to
    // the keyboard buffer.
    void finish() {
        if (back_ >= 0) con.ungot = back_;
        // Walks backwards because each key goes in front of the last: for a rest of BC, C is
        // pushed first, then B, and B is read first.
        for (size_t i = line_.size(); i > pos_; --i)
            keyboard_push_front(key_code_for_char(static_cast<uint8_t>(line_[i - 1])));
        line_.clear();
        pos_ = 0;
    }

private:
    void read_line() {
        line_ = edit_line(con_put, false);
        con_put('\r');
        // The added carriage return keeps line_ from being empty, so get can index it right after
        // this call.
        line_ += '\r';
        pos_ = 0;
    }
    std::string line_;
    size_t pos_ = 0;
    int back_ = -1;
};

// scanf's characters: DOS line input into the standard-input buffer.
class StdinSource : public ScanSource {
public:
    int get() override {
        ++consumed;
        // The buffer lives in con and outlasts this object, so the rest of one line serves the
        // next dos_scanf before more typing is asked for.
        if (con.stdin_buffer.empty()) read_line();
        const int c = static_cast<uint8_t>(con.stdin_buffer.front());
        con.stdin_buffer.erase(0, 1);
        return c;
    }
    void unget(int c) override {
        --consumed;
        if (c != EOF) con.stdin_buffer.insert(con.stdin_buffer.begin(), static_cast<char>(c));
    }

private:
    static void read_line() {
        const std::string line = edit_line([](uint8_t c) { bios_tty(c); }, true);
        tty_put('\n');
        con.stdin_buffer = line + "\n";
    }
};

}  // namespace

}  // namespace pc

using pc::con;

// A bad rectangle is refused whole and changes nothing; a good one also moves the cursor to its
// top left cell.
void window(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > pc::kScreenCols || bottom > pc::kScreenRows || left > right || top > bottom) return;
    con.left = left;
    con.top = top;
    con.right = right;
    con.bottom = bottom;
    pc::bios.cursor_col = static_cast<uint8_t>(left - 1);
    pc::bios.cursor_row = static_cast<uint8_t>(top - 1);
}

// A position outside the window is ignored. With con.left at 10, x = 3 gives 0-based screen column
// 11, and wherex turns 11 back into 3.
void gotoxy(int x, int y) {
    if (x < 1 || y < 1 || x > con.right - con.left + 1 || y > con.bottom - con.top + 1) return;
    pc::bios.cursor_col = static_cast<uint8_t>(con.left - 1 + x - 1);
    pc::bios.cursor_row = static_cast<uint8_t>(con.top - 1 + y - 1);
    pc::display_touch();
}

int wherex() { return pc::bios.cursor_col - (con.left - 1) + 1; }
int wherey() { return pc::bios.cursor_row - (con.top - 1) + 1; }

// Takes bits 0 to 3 and 7 from color and keeps the background: 0x1F with color 4 becomes 0x14.
void textcolor(int color) { con.attr = static_cast<uint8_t>((con.attr & 0x70) | (color & 0x8F)); }
void textbackground(int color) { con.attr = static_cast<uint8_t>((con.attr & 0x8F) | ((color & 7) << 4)); }
void textattr(int attr) { con.attr = static_cast<uint8_t>(attr); }

void clrscr() {
    // Zero lines clears the whole window, as in INT 10h AH=06h. Graphics modes need a colour as
    // fill, so the background bits are shifted down: 0x1F gives 1.
    pc::bios_scroll_up(0, pc::adapter_is_text() ? con.attr : static_cast<uint8_t>((con.attr >> 4) & 7), con.top - 1,
                       con.left - 1, con.bottom - 1, con.right - 1);
    pc::bios.cursor_col = static_cast<uint8_t>(con.left - 1);
    pc::bios.cursor_row = static_cast<uint8_t>(con.top - 1);
}

int putch(int c) {
    pc::con_put(static_cast<uint8_t>(c));
    return static_cast<uint8_t>(c);
}

int cputs(const char* s) {
    for (; *s; ++s) pc::con_put(static_cast<uint8_t>(*s));
    return 0;
}

int cprintf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const std::string s = pc::format(fmt, ap);
    va_end(ap);
    for (char ch : s) pc::con_put(static_cast<uint8_t>(ch));
    return static_cast<int>(s.size());
}

int cscanf(const char* fmt, ...) {
    pc::ConsoleSource src;
    va_list ap;
    va_start(ap, fmt);
    const int n = pc::scan_engine(src, fmt, ap);
    va_end(ap);
    // Must follow the scan, since typing left in src would be lost when it goes out of scope.
    src.finish();
    return n;
}

int getch() {
    if (con.ungot >= 0) {
        const int c = con.ungot;
        con.ungot = -1;
        return c;
    }
    if (con.pending_scan >= 0) {
        const int c = con.pending_scan;
        con.pending_scan = -1;
        return c;
    }
    const uint16_t code = pc::read_dos_key();
    if ((code & 0xFF) == 0) {
        // An extended key takes two calls: 0x4800 returns 0 now and 0x48 next time.
        con.pending_scan = code >> 8;
        return 0;
    }
    return code & 0xFF;
}

int getche() {
    // Noted first because getch empties con.ungot; an ungetch character is not echoed.
    const bool from_ungetch = con.ungot >= 0;
    const int c = getch();
    if (!from_ungetch) putch(c);
    return c;
}

int kbhit() {
    if (con.pending_scan >= 0) return 1;
    uint16_t code;
    return pc::bios_peek_key(true, &code) ? 1 : 0;
}

int ungetch(int c) {
    // There is one slot. The mask below keeps the stored value from being negative, which would
    // mean an empty slot.
    if (con.ungot >= 0) return EOF;
    con.ungot = c & 0xFF;
    return con.ungot;
}

int bioskey(int cmd) {
    uint16_t code = 0;
    switch (cmd) {
        case 0: return pc::bios_read_key(false);
        case 1: return pc::bios_peek_key(false, &code) ? code : 0;
        case 2: return pc::bios_shift_flags();
        case 0x10: return pc::bios_read_key(true);
        case 0x11: return pc::bios_peek_key(true, &code) ? code : 0;
        default: return 0;
    }
}

int dos_vprintf(const char* fmt, va_list ap) {
    const std::string s = pc::format(fmt, ap);
    for (char ch : s) pc::tty_put(static_cast<uint8_t>(ch));
    return static_cast<int>(s.size());
}

int dos_printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const int n = dos_vprintf(fmt, ap);
    va_end(ap);
    return n;
}

int dos_puts(const char* s) {
    for (; *s; ++s) pc::tty_put(static_cast<uint8_t>(*s));
    pc::tty_put('\n');
    return 0;
}

int dos_putchar(int c) {
    pc::tty_put(static_cast<uint8_t>(c));
    return static_cast<uint8_t>(c);
}

int dos_scanf(const char* fmt, ...) {
    pc::StdinSource src;
    va_list ap;
    va_start(ap, fmt);
    const int n = pc::scan_engine(src, fmt, ap);
    va_end(ap);
    return n;
}
