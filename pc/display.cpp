/*
 * Turns video memory into a frame of colour indices with an RGB palette, and also gives the
 * characters and the raw picture. display_frame goes by vga.mode: 16 reads planar pixels, 19 the
 * linear picture under a planar overlay, and any other mode is drawn as 80x25 text.
 * display_changed reads and clears the mark in vga that tells a host to take a new frame.
 */
#include "pc/display.h"

#include <atomic>

#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/font.h"

namespace pc {

namespace {

void palette_from(Frame* f, int colours, bool through_registers) {
    f->colours = colours;
    f->palette.assign(static_cast<size_t>(colours) * 3, 0);
    for (int i = 0; i < colours; ++i) {
        // A palette register picks one of 64 DAC entries; mode 19 uses the index itself as the
        // entry.
        const int d = through_registers ? (vga.palette[i] & 0x3F) : i;
        for (int k = 0; k < 3; ++k) f->palette[i * 3 + k] = dac_to_8bit(vga.dac[d][k] & 0x3F);
    }
}

}  // namespace

bool display_overlay_in_use() {
    if (pc::vga.mode != 19) return false;
    // 28000 bytes of each plane cover 640x350 pixels at eight to a byte; one set bit is enough.
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 28000; ++i)
            if (pc::vga.plane(p, i)) return true;
    return false;
}

void display_frame(Frame* f, bool cursor_visible) {
    if (vga.mode == 16) {
        f->width = 640;
        f->height = 350;
        f->index.resize(640 * 350);
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) f->index[y * 640 + x] = vga_planar_pixel(x, y);
        palette_from(f, 16, true);
        return;
    }
    if (vga.mode == 19) {
        palette_from(f, 256, false);
        if (!display_overlay_in_use()) {
            f->width = 320;
            f->height = 200;
            f->index.assign(vga.linear, vga.linear + 64000);
            return;
        }
        f->width = 640;
        f->height = 400;
        f->index.resize(640 * 400);
        for (int y = 0; y < 400; ++y) {
            const int oy = y * 350 / 400;
            for (int x = 0; x < 640; ++x) {
                const uint8_t o = vga_planar_pixel(x, oy);
                // The palette here is the DAC in plain order, so an overlay colour must be turned
                // into its DAC entry first.
                f->index[y * 640 + x] = o ? (vga.palette[o] & 0x3F) : vga.linear[(y / 2) * 320 + x / 2];
            }
        }
        return;
    }
    f->width = 720;
    f->height = 400;
    f->index.assign(720 * 400, 0);
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            const uint8_t ch = vga.text[(row * 80 + col) * 2];
            const uint8_t attr = vga.text[(row * 80 + col) * 2 + 1];
            const uint8_t fg = attr & 0x0F, bg = attr >> 4;
            const unsigned char* glyph = font_8x16 + ch * 16;
            for (int y = 0; y < 16; ++y) {
                uint8_t* line = &f->index[(row * 16 + y) * 720 + col * 9];
                for (int x = 0; x < 8; ++x) line[x] = ((glyph[y] >> (7 - x)) & 1) ? fg : bg;
                // The ninth column repeats the eighth for 0xC0 to 0xDF, so that horizontal box
                // lines join between cells.
                line[8] = (ch >= 0xC0 && ch <= 0xDF) ? line[7] : bg;
            }
        }
    }
    if (cursor_visible && bios.cursor_row < 25 && bios.cursor_col < 80) {
        const uint8_t attr = vga.text[(bios.cursor_row * 80 + bios.cursor_col) * 2 + 1];
        for (int y = 14; y < 16; ++y)
            for (int x = 0; x < 9; ++x)
                f->index[(bios.cursor_row * 16 + y) * 720 + bios.cursor_col * 9 + x] = attr & 0x0F;
    }
    palette_from(f, 16, true);
}

// One atomic exchange, so a mark set by the program's thread between reading and clearing is not
// lost.
bool display_changed() { return std::atomic_ref<uint8_t>(vga.dirty).exchange(0, std::memory_order_acq_rel) != 0; }

bool display_text_cursor() { return adapter_is_text(); }

int display_columns() { return adapter_is_text() ? 80 : bios_columns(); }

uint8_t display_char(int row, int col) {
    return adapter_is_text() ? vga.text[(row * 80 + col) * 2] : bios.gfx_chars[row][col];
}

std::vector<uint8_t> display_raw() {
    if (vga.mode == 19) return std::vector<uint8_t>(vga.linear, vga.linear + 64000);
    if (vga.mode == 16) {
        std::vector<uint8_t> data(640 * 350);
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) data[y * 640 + x] = vga_planar_pixel(x, y);
        return data;
    }
    return std::vector<uint8_t>(vga.text, vga.text + 4000);
}

}  // namespace pc
