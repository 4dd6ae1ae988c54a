/*
 * Saves the display as a file whose kind follows from the name's ending. write_shot takes the
 * frame, the raw bytes or the characters as they stand at the call; raw bytes and text are
 * gathered in memory first and written in one go, while a frame goes to write_png, which feeds it
 * to libpng row by row as a palette image. The state kept between calls is g_info, a callback
 * stored by set_shot_info and asked anew for each PNG shot. Failure gives false and a message in
 * *error, which is left alone on success.
 */
#include "host/shot.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <numeric>
#include <strings.h>

#include "pc/cp437.h"
#include "pc/display.h"

namespace host {

namespace {

// The length test comes first so that the subtraction cannot wrap for a name shorter than the
// tail.
bool ends_with(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, tail) == 0;
}

// Control codes become spaces, so that they cannot break a line and screen_text can trim them at
// its end.
void append_utf8(std::string* out, uint8_t ch) {
    if (ch < 0x20 || ch == 0x7F) {
        *out += ' ';
        return;
    }
    if (ch < 0x80) {
        *out += static_cast<char>(ch);
        return;
    }
    const unsigned cp = pc::kCp437High[ch - 0x80];
    // Two bytes reach up to 7FFh, three cover the rest of a 16-bit code: E9h gives C3 A9, and
    // 2500h gives E2 94 80.
    if (cp < 0x800) {
        *out += static_cast<char>(0xC0 | (cp >> 6));
        *out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out += static_cast<char>(0xE0 | (cp >> 12));
        *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::function<ShotInfo()> g_info;

}  // namespace

void set_shot_info(std::function<ShotInfo()> info) { g_info = std::move(info); }

// 640x350 gives 1920:1400, which reduces to 48:35; 320x200 gives 6:5.
void pixel_aspect(int w, int h, uint32_t* px, uint32_t* py) {
    // A pixel of a 4:3 picture is 4/w wide and 3/h high: the pixels per
    // unit go as 3w : 4h.
    uint32_t a = 3u * static_cast<uint32_t>(w), b = 4u * static_cast<uint32_t>(h);
    const uint32_t g = std::gcd(a, b);
    // The divisor is zero only when both terms are, and then they stay zero instead of being
    // divided.
    if (g) {
        a /= g;
        b /= g;
    }
    *px = a;
    *py = b;
}

bool write_png(const std::string& file, const pc::Frame& frame, std::string* error, const ShotInfo* meta) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        *error = "cannot create " + file + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns nonzero, so one
    // cleanup serves both a failed creation and a failure in any later call.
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
    uint32_t ppx = 1, ppy = 1;
    pixel_aspect(frame.width, frame.height, &ppx, &ppy);
    // With the unit unknown the two numbers are only a ratio and claim no physical size.
    png_set_pHYs(png, info, ppx, ppy, PNG_RESOLUTION_UNKNOWN);
    std::vector<png_text> texts;
    if (meta) {
        const std::pair<const char*, const std::string*> fields[] = {
            {"Program", &meta->program}, {"Version", &meta->version}, {"Keys", &meta->keys}};
        for (const auto& [key, value] : fields) {
            if (value->empty()) continue;
            png_text t{};
            // Values above 1024 bytes are compressed; one of exactly 1024 stays plain.
            t.compression = value->size() > 1024 ? PNG_TEXT_COMPRESSION_zTXt : PNG_TEXT_COMPRESSION_NONE;
            t.key = const_cast<char*>(key);
            t.text = const_cast<char*>(value->c_str());
            t.text_length = value->size();
            texts.push_back(t);
        }
        if (!texts.empty()) png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
    }
    // Palette, pixel aspect and text must be set by now, as this call writes them ahead of the
    // rows.
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&frame.index[static_cast<size_t>(y) * frame.width]));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a full disk may show only here.
    if (std::fclose(out) != 0) {
        *error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Trailing blanks are cut but an empty row still yields its newline, which keeps the count at 25
// lines.
std::string screen_text() {
    std::string out;
    const int cols = pc::display_columns();
    for (int row = 0; row < 25; ++row) {
        std::string line;
        for (int col = 0; col < cols; ++col) append_utf8(&line, pc::display_char(row, col));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        out += '\n';
    }
    return out;
}

// Keep this list in step with the branches of write_shot.
bool shot_type_known(const std::string& file) {
    return ends_with(file, ".png") || ends_with(file, ".idx") || ends_with(file, ".txt");
}

bool write_shot(const std::string& file, std::string* error) {
    if (ends_with(file, ".png")) {
        pc::Frame f;
        pc::display_frame(&f);
        if (!g_info) return write_png(file, f, error);
        // The answer is held in a local because write_png works with pointers into its strings.
        const ShotInfo meta = g_info();
        return write_png(file, f, error, &meta);
    }
    std::string data;
    if (ends_with(file, ".txt")) {
        data = screen_text();
    } else if (ends_with(file, ".idx")) {
        const std::vector<uint8_t> raw = pc::display_raw();
        data.assign(raw.begin(), raw.end());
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
    // The close stands first in the test so that it also happens after a short write.
    if (std::fclose(out) != 0 || !ok) {
        *error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace host
