/*
 * Answers the program's video interrupt and passes its keyboard interrupt on. int86x works on a
 * copy of the caller's registers, and video_service picks the function by AH, either handling it
 * on the spot or calling one of the bios_ functions. Pixels, text cells and colours live in the
 * shared vga object; the cursor and a record of the characters drawn in graphics modes live in
 * bios. Functions that write at the cursor index memory without further checks, so they depend on
 * its being held inside 25 rows and 80 columns, or 40 in mode 19.
 */
#include "pc/bios.h"

#include <cstring>

#include "pc/adapter.h"
#include "pc/farptr.h"
#include "pc/font.h"
#include "pc/keyboard.h"
#include "pc/speaker.h"

namespace pc {


namespace {

// Twenty-five rows of these heights fill the picture exactly: 25 x 8 = 200 and 25 x 14 = 350.
int cell_height() { return vga.mode == 19 ? 8 : 14; }
// Must agree with cell_height, which is used as the size of one glyph when indexing the font.
const unsigned char* gfx_font() { return vga.mode == 19 ? font_8x8 : font_8x14; }

// Graphics pixels written by the BIOS itself, straight into memory.
void put_pixel_direct(int x, int y, uint8_t colour, bool xor_mode) {
    // Pixels outside the picture are dropped. Registers and latches are neither used nor changed,
    // and the picture is not marked as changed; that is left to the callers.
    if (vga.mode == 19) {
        if (x < 0 || x >= 320 || y < 0 || y >= 200) return;
        const uint16_t off = static_cast<uint16_t>(y * 320 + x);
        vga.linear[off] = xor_mode ? static_cast<uint8_t>(vga.linear[off] ^ colour) : colour;
        return;
    }
    if (x < 0 || x >= 640 || y < 0 || y >= 350) return;
    const uint32_t off = static_cast<uint32_t>(y) * 80 + static_cast<uint32_t>(x) / 8;
    // The pixel's bit in each plane's byte: set, cleared or flipped by the colour.
    const uint32_t bits = (0x80u >> (x & 7)) * 0x01010101u, on = kPlaneBytes[colour & 15] & bits;
    // For x = 10, y = 0 and colour 5 the offset is 1, bits is 20202020h and on is 00200020h, so
    // planes 0 and 2 get the bit and planes 1 and 3 lose it.
    uint32_t& word = vga.packed[static_cast<uint16_t>(off)];
    word = xor_mode ? word ^ on : (word & ~bits) | on;
}

// There is no range check here: callers must pass a point inside the picture.
uint8_t get_pixel_direct(int x, int y) {
    if (vga.mode == 19) return vga.linear[static_cast<uint16_t>(y * 320 + x)];
    return vga_planar_pixel(x, y);
}

void draw_glyph(int col, int row, uint8_t ch, uint8_t colour) {
    const int h = cell_height();
    const unsigned char* glyph = gfx_font() + ch * h;
    // Bit 7 of the colour asks for XOR in planar modes only; in mode 19 it is part of the
    // 256-colour index.
    const bool xor_mode = vga.mode != 19 && (colour & 0x80);
    const uint8_t fg = vga.mode == 19 ? colour : static_cast<uint8_t>(colour & 0x0F);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < 8; ++c) {
            const bool on = (glyph[r] >> (7 - c)) & 1;
            // XOR touches only the glyph's lit pixels, so drawing the same character twice brings
            // the old picture back. The other way also paints the cell's background with colour 0.
            if (xor_mode) {
                if (on) put_pixel_direct(col * 8 + c, row * h + r, fg, true);
            } else {
                put_pixel_direct(col * 8 + c, row * h + r, on ? fg : 0, false);
            }
        }
    }
    // put_pixel_direct clips by itself, but the character record needs its own bounds test.
    if (row >= 0 && row < 25 && col >= 0 && col < 80) bios.gfx_chars[row][col] = ch;
    display_touch();
}

// The bounds are inclusive and must already lie on the screen. In text modes fill is the attribute
// of the blanks, in graphics modes the colour of the pixels.
void fill_cells(int top, int left, int bottom, int right, uint8_t fill) {
    if (adapter_is_text()) {
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c) {
                vga.text[(r * 80 + c) * 2] = 0x20;
                vga.text[(r * 80 + c) * 2 + 1] = fill;
            }
    } else {
        const int h = cell_height();
        const uint8_t colour = vga.mode == 19 ? fill : static_cast<uint8_t>(fill & 0x0F);
        // A cell is 8 pixels wide: one byte of each plane, or 8 bytes in mode 19.
        for (int y = top * h; y < (bottom + 1) * h; ++y) {
            if (vga.mode == 19) {
                // Columns 2 to 4, for example, are 24 bytes starting at x = 16.
                std::memset(&vga.linear[y * 320 + left * 8], colour, static_cast<size_t>(right - left + 1) * 8);
            } else {
                // Each plane's byte all ones where the colour has that plane.
                for (int x = left; x <= right; ++x) vga.packed[static_cast<uint16_t>(y * 80 + x)] = kPlaneBytes[colour & 15];
            }
        }
        // The character record is emptied along with the pixels, so it does not name characters
        // that are gone.
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c) bios.gfx_chars[r][c] = 0;
    }
    display_touch();
}

// Does not mark the picture as changed; bios_scroll_up always follows it with fill_cells, which
// does.
void copy_cell_row(int from, int to, int left, int right) {
    if (adapter_is_text()) {
        std::memmove(&vga.text[(to * 80 + left) * 2], &vga.text[(from * 80 + left) * 2],
                     static_cast<size_t>(right - left + 1) * 2);
    } else {
        const int h = cell_height();
        // Going pixel by pixel serves both memory layouts and leaves the latches alone.
        for (int y = 0; y < h; ++y)
            for (int x = left * 8; x < (right + 1) * 8; ++x)
                put_pixel_direct(x, to * h + y, get_pixel_direct(x, from * h + y), false);
        std::memmove(&bios.gfx_chars[to][left], &bios.gfx_chars[from][left], static_cast<size_t>(right - left + 1));
    }
}

// Results go back through r; a function that is not listed leaves the registers as they came.
void video_service(REGS* r, SREGS* s) {
    switch (r->h.ah) {
        case 0x00: bios_set_mode(r->h.al); break;
        case 0x02:
            // The cursor is held to the screen: every service that writes at
            // the cursor can then index display memory without a check.
            bios.cursor_row = static_cast<uint8_t>(r->h.dh < bios_rows() ? r->h.dh : bios_rows() - 1);
            bios.cursor_col = static_cast<uint8_t>(r->h.dl < bios_columns() ? r->h.dl : bios_columns() - 1);
            display_touch();
            break;
        case 0x03:
            r->h.dh = bios.cursor_row;
            r->h.dl = bios.cursor_col;
            r->h.ch = 6;
            r->h.cl = 7;
            break;
        case 0x06:
            bios_scroll_up(r->h.al, r->h.bh, r->h.ch, r->h.cl, r->h.dh, r->h.dl);
            break;
        case 0x08: r->x.ax = bios_read_char_attr(); break;
        case 0x09:
        case 0x0A: bios_write_char(r->h.al, r->h.bl, r->x.cx); break;
        case 0x0C:
            if (vga.mode == 19) {
                if (r->x.cx < 320 && r->x.dx < 200) vga_linear_write(static_cast<uint16_t>(r->x.dx * 320 + r->x.cx), r->h.al);
            } else if (vga.mode == 16 && r->x.cx < 640 && r->x.dx < 350) {
                const uint16_t off = static_cast<uint16_t>(r->x.dx * 80 + r->x.cx / 8);
                // Set/reset on all four planes supplies the colour, so the FFh written below does
                // not matter. GR3 value 18h selects XOR, and the bit mask limits the write to one
                // pixel: CX = 10 gives 20h.
                vga_out(0x3CE, 0); vga_out(0x3CF, r->h.al & 0x0F);
                vga_out(0x3CE, 1); vga_out(0x3CF, 0x0F);
                vga_out(0x3CE, 3); vga_out(0x3CF, (r->h.al & 0x80) ? 0x18 : 0x00);
                vga_out(0x3CE, 8); vga_out(0x3CF, static_cast<uint8_t>(0x80 >> (r->x.cx & 7)));
                vga_out(0x3C4, 2); vga_out(0x3C5, 0x0F);
                // Loads the latches, from which the byte's other seven pixels are written back
                // unchanged.
                vga_read(off);
                vga_write(off, 0xFF);
                // These four registers return to what a mode set gives them, not to what the
                // program had in them, and the map mask stays at all planes.
                vga_out(0x3CE, 0); vga_out(0x3CF, 0);
                vga_out(0x3CE, 1); vga_out(0x3CF, 0);
                vga_out(0x3CE, 3); vga_out(0x3CF, 0);
                vga_out(0x3CE, 8); vga_out(0x3CF, 0xFF);
            }
            break;
        case 0x0D:
            if (vga.mode == 19) {
                r->h.al = (r->x.cx < 320 && r->x.dx < 200) ? vga_linear_read(static_cast<uint16_t>(r->x.dx * 320 + r->x.cx)) : 0;
            } else if (vga.mode == 16 && r->x.cx < 640 && r->x.dx < 350) {
                const uint16_t off = static_cast<uint16_t>(r->x.dx * 80 + r->x.cx / 8);
                const uint8_t bit = static_cast<uint8_t>(0x80 >> (r->x.cx & 7));
                const uint8_t saved_mode = vga.gc[5];
                uint8_t colour = 0;
                // Read mode 1 would return a comparison instead of a plane's byte, so GR5 is
                // cleared for the loop and then put back.
                vga_out(0x3CE, 5); vga_out(0x3CF, 0);
                for (int p = 0; p < 4; ++p) {
                    vga_out(0x3CE, 4); vga_out(0x3CF, static_cast<uint8_t>(p));
                    // Each plane adds one bit of the colour: the pixel set in planes 0 and 2 gives
                    // 5.
                    if (vga_read(off) & bit) colour |= static_cast<uint8_t>(1 << p);
                }
                vga_out(0x3CE, 4); vga_out(0x3CF, 0);
                vga_out(0x3CE, 5); vga_out(0x3CF, saved_mode);
                r->h.al = colour;
            } else {
                r->h.al = 0;
            }
            break;
        case 0x0E: bios_tty(r->h.al, r->h.bl); break;
        case 0x0F:
            r->h.al = vga.mode;
            r->h.ah = static_cast<uint8_t>(bios_columns());
            r->h.bh = 0;
            break;
        case 0x10:
            switch (r->h.al) {
                case 0x00:
                    // Registers 0 to 15 are the colours; number 11h is the overscan, kept in slot
                    // 16.
                    if (r->h.bl < 16) vga.palette[r->h.bl] = r->h.bh & 0x3F;
                    else if (r->h.bl == 0x11) vga.palette[16] = r->h.bh & 0x3F;
                    display_touch();
                    break;
                case 0x10:
                    vga.dac[r->h.bl][0] = r->h.dh & 0x3F;  // BX < 256: BL names it
                    vga.dac[r->h.bl][1] = r->h.ch & 0x3F;
                    vga.dac[r->h.bl][2] = r->h.cl & 0x3F;
                    display_touch();
                    break;
                case 0x12: {
                    // The table's address needs ES, so a call made without segment registers
                    // changes nothing.
                    const uint8_t* src = s ? far_resolve(s->es, r->x.dx) : nullptr;
                    if (!src) break;
                    for (uint32_t i = 0; i < r->x.cx; ++i) {
                        const uint32_t reg = r->x.bx + i;
                        // Stops at the end of the DAC: BX = 250 with CX = 10 loads entries 250 to
                        // 255 only.
                        if (reg > 255) break;
                        for (int k = 0; k < 3; ++k) vga.dac[reg][k] = src[i * 3 + k] & 0x3F;
                    }
                    display_touch();
                    break;
                }
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace

// A cursor left outside the screen (a mode of fewer columns, a direct set)
// moves to the nearest cell before anything is written there.
void hold_cursor() {
    if (bios.cursor_row >= bios_rows()) bios.cursor_row = static_cast<uint8_t>(bios_rows() - 1);
    // Column 60 becomes 39 in mode 19.
    if (bios.cursor_col >= bios_columns()) bios.cursor_col = static_cast<uint8_t>(bios_columns() - 1);
}

void bios_reset() { bios = Bios{}; }

int bios_columns() { return vga.mode == 19 ? 40 : 80; }
int bios_rows() { return 25; }

void bios_set_mode(uint8_t al) {
    // Bit 7 asks for memory to be kept: 93h selects mode 19 without clearing.
    const uint8_t mode = al & 0x7F;
    // An unknown mode is ignored as a whole, with the cursor and the character record untouched.
    if (mode != 3 && mode != 16 && mode != 19) return;
    adapter_set_mode(mode, (al & 0x80) != 0);
    bios.cursor_row = 0;
    bios.cursor_col = 0;
    // The record is cleared even when the memory is kept.
    std::memset(bios.gfx_chars, 0, sizeof bios.gfx_chars);
}

// Only right and bottom are clipped; top and left must not be negative.
void bios_scroll_up(int lines, uint8_t fill, int top, int left, int bottom, int right) {
    const int cols = bios_columns(), rows = bios_rows();
    if (right >= cols) right = cols - 1;
    if (bottom >= rows) bottom = rows - 1;
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    // Zero lines means clearing the window, as does a count that leaves no row to move.
    if (lines == 0 || lines >= height) {
        fill_cells(top, left, bottom, right, fill);
        return;
    }
    // Runs from the top down so that each row is read before it is overwritten. A full screen
    // moved by one copies row 1 to 0 and so on to 24 to 23, then blanks row 24.
    for (int r = top; r + lines <= bottom; ++r) copy_cell_row(r + lines, r, left, right);
    fill_cells(bottom - lines + 1, left, bottom, right, fill);
}

// The cursor stays where it was. Repeats run on into the next row and stop at the end of the
// screen, without scrolling.
void bios_write_char(uint8_t ch, uint8_t attr, uint16_t count) {
    hold_cursor();
    int row = bios.cursor_row, col = bios.cursor_col;
    const int cols = bios_columns();
    for (uint16_t i = 0; i < count && row < 25; ++i) {
        if (adapter_is_text()) {
            vga.text[(row * 80 + col) * 2] = ch;
            vga.text[(row * 80 + col) * 2 + 1] = attr;
            display_touch();
        } else {
            draw_glyph(col, row, ch, attr);
        }
        if (++col >= cols) {
            col = 0;
            ++row;
        }
    }
}

uint16_t bios_read_char_attr() {
    const int row = bios.cursor_row, col = bios.cursor_col;
    // This function does not move a stray cursor as the writers do, so it has to test the position
    // itself.
    if (row >= 25 || col >= bios_columns()) return 0;
    // The attribute is the high byte: a grey A reads as 0741h.
    if (adapter_is_text()) return static_cast<uint16_t>(vga.text[(row * 80 + col) * 2 + 1] << 8 | vga.text[(row * 80 + col) * 2]);
    const int h = cell_height();
    // Sixteen bytes hold either cell height, 8 or 14.
    uint8_t cell[16];
    for (int r = 0; r < h; ++r) {
        uint8_t bits = 0;
        for (int c = 0; c < 8; ++c)
            if (get_pixel_direct(col * 8 + c, row * h + r)) bits |= static_cast<uint8_t>(0x80 >> c);
        cell[r] = bits;
    }
    // Any colour but 0 counts as lit, so a character is recognised only on a background of colour
    // 0. The lowest matching code wins, and 0 also stands for no match.
    for (int code = 0; code < 256; ++code)
        if (std::memcmp(cell, gfx_font() + code * h, static_cast<size_t>(h)) == 0) return static_cast<uint16_t>(code);
    return 0;
}

void bios_tty(uint8_t ch, uint8_t gfx_colour) {
    hold_cursor();
    const int cols = bios_columns(), rows = bios_rows();
    int row = bios.cursor_row, col = bios.cursor_col;
    // A new bottom line takes the attribute of the cell at the cursor.
    const uint8_t fill_attr = (row < rows && col < cols) ? vga.text[(row * 80 + col) * 2 + 1] : 0x07;
    switch (ch) {
        // Carriage return and line feed each move along one axis only, so a new line at the left
        // edge takes both.
        case '\r': col = 0; break;
        case '\n': ++row; break;
        // Backspace stops at column 0 and erases nothing.
        case 8: if (col > 0) --col; break;
        case 7: speaker_beep(); break;
        default:
            if (adapter_is_text()) {
                vga.text[(row * 80 + col) * 2] = ch;  // the cell keeps its attribute
                display_touch();
            } else {
                draw_glyph(col, row, ch, gfx_colour);
            }
            if (++col >= cols) {
                col = 0;
                ++row;
            }
            break;
    }
    // The cursor began on the screen and moved down one row at most, so scrolling a single line is
    // enough. In graphics modes the new line is filled with colour 0.
    if (row >= rows) {
        const uint8_t fill = adapter_is_text() ? fill_attr : 0;
        bios_scroll_up(1, fill, 0, 0, rows - 1, cols - 1);
        row = rows - 1;
    }
    bios.cursor_row = static_cast<uint8_t>(row);
    bios.cursor_col = static_cast<uint8_t>(col);
    display_touch();
}

}  // namespace pc

int int86(int intno, union REGS* inregs, union REGS* outregs) {
    return int86x(intno, inregs, outregs, nullptr);
}

int int86x(int intno, union REGS* inregs, union REGS* outregs, struct SREGS* segregs) {
    // Working on a copy lets inregs and outregs be the same object. Other interrupts return the
    // registers unchanged.
    REGS r = *inregs;
    if (intno == 0x10) pc::video_service(&r, segregs);
    else if (intno == 0x16) pc::keyboard_service(&r);
    *outregs = r;
    return r.x.ax;
}

void segread(struct SREGS* segregs) {
    // All four registers name one segment, so a far address comes out the same whichever of them
    // it is built from.
    segregs->es = segregs->cs = segregs->ss = segregs->ds = pc::kProgramSegment;
}
