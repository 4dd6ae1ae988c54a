#include "host/shot.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/font.h"

namespace host {

namespace {

bool ends_with(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, tail) == 0;
}

void palette_from(Frame* f, int colours, bool through_registers) {
    f->colours = colours;
    f->palette.assign(static_cast<size_t>(colours) * 3, 0);
    for (int i = 0; i < colours; ++i) {
        const int d = through_registers ? (pc::vga.palette[i] & 0x3F) : i;
        for (int k = 0; k < 3; ++k) f->palette[i * 3 + k] = dac_to_8bit(pc::vga.dac[d][k] & 0x3F);
    }
}

// CP437 code points 0x80-0xFF.
const char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

void append_utf8(std::string* out, uint8_t ch) {
    if (ch < 0x20 || ch == 0x7F) {
        *out += ' ';
        return;
    }
    if (ch < 0x80) {
        *out += static_cast<char>(ch);
        return;
    }
    const unsigned cp = kCp437High[ch - 0x80];
    if (cp < 0x800) {
        *out += static_cast<char>(0xC0 | (cp >> 6));
        *out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out += static_cast<char>(0xE0 | (cp >> 12));
        *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool overlay_in_use() {
    if (pc::vga.mode != 19) return false;
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 28000; ++i)
            if (pc::vga.planes[p][i]) return true;
    return false;
}

void render_frame(Frame* f, bool cursor_visible) {
    using pc::vga;
    if (vga.mode == 16) {
        f->width = 640;
        f->height = 350;
        f->index.resize(640 * 350);
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) f->index[y * 640 + x] = pc::vga_planar_pixel(x, y);
        palette_from(f, 16, true);
        return;
    }
    if (vga.mode == 19) {
        palette_from(f, 256, false);
        if (!overlay_in_use()) {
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
                const uint8_t o = pc::vga_planar_pixel(x, oy);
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
                line[8] = (ch >= 0xC0 && ch <= 0xDF) ? line[7] : bg;
            }
        }
    }
    if (cursor_visible && pc::bios.cursor_row < 25 && pc::bios.cursor_col < 80) {
        const uint8_t attr = vga.text[(pc::bios.cursor_row * 80 + pc::bios.cursor_col) * 2 + 1];
        for (int y = 14; y < 16; ++y)
            for (int x = 0; x < 9; ++x)
                f->index[(pc::bios.cursor_row * 16 + y) * 720 + pc::bios.cursor_col * 9 + x] = attr & 0x0F;
    }
    palette_from(f, 16, true);
}

bool write_png(const std::string& file, const Frame& frame, std::string* error) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        *error = "cannot create " + file + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        *error = "cannot write PNG " + file;
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> pal(static_cast<size_t>(frame.colours));
    for (int i = 0; i < frame.colours; ++i) {
        pal[i].red = frame.palette[i * 3];
        pal[i].green = frame.palette[i * 3 + 1];
        pal[i].blue = frame.palette[i * 3 + 2];
    }
    png_set_PLTE(png, info, pal.data(), frame.colours);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&frame.index[static_cast<size_t>(y) * frame.width]));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(out) != 0) {
        *error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string screen_text() {
    std::string out;
    const bool text = pc::adapter_is_text();
    const int cols = text ? 80 : pc::bios_columns();
    for (int row = 0; row < 25; ++row) {
        std::string line;
        for (int col = 0; col < cols; ++col)
            append_utf8(&line, text ? pc::vga.text[(row * 80 + col) * 2] : pc::bios.gfx_chars[row][col]);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        out += '\n';
    }
    return out;
}

bool shot_type_known(const std::string& file) {
    return ends_with(file, ".png") || ends_with(file, ".idx") || ends_with(file, ".txt");
}

bool write_shot(const std::string& file, std::string* error) {
    if (ends_with(file, ".png")) {
        Frame f;
        render_frame(&f);
        return write_png(file, f, error);
    }
    std::string data;
    if (ends_with(file, ".txt")) {
        data = screen_text();
    } else if (ends_with(file, ".idx")) {
        if (pc::vga.mode == 19) {
            data.assign(reinterpret_cast<const char*>(pc::vga.linear), 64000);
        } else if (pc::vga.mode == 16) {
            data.resize(640 * 350);
            for (int y = 0; y < 350; ++y)
                for (int x = 0; x < 640; ++x) data[y * 640 + x] = static_cast<char>(pc::vga_planar_pixel(x, y));
        } else {
            data.assign(reinterpret_cast<const char*>(pc::vga.text), 4000);
        }
    } else {
        *error = "unknown shot type: " + file + " (use .png, .idx or .txt)";
        return false;
    }
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        *error = "cannot create " + file + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = std::fwrite(data.data(), 1, data.size(), out) == data.size();
    if (std::fclose(out) != 0 || !ok) {
        *error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace host
