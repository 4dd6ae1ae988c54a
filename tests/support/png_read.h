// Reads an 8-bit palette PNG back for the tests.
#pragma once
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testing_support {

struct IndexedPng {
    int width = 0, height = 0, colours = 0;
    // One byte per pixel, row after row: pixel (x, y) is at y * width + x.
    std::vector<uint8_t> index;
    std::vector<uint8_t> palette;  // RGB
};

// Returns false if the file cannot be opened, libpng reports an error, or the image is not 8-bit
// palette. Palette bytes are appended, so pass a fresh IndexedPng.
inline bool read_indexed_png(const std::string& file, IndexedPng* out) {
    FILE* in = fopen(file.c_str(), "rb");
    if (!in) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handlers given above, libpng jumps back here on an error, and the reader and
    // the file are both released.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(in);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    out->width = static_cast<int>(png_get_image_width(png, info));
    out->height = static_cast<int>(png_get_image_height(png, info));
    bool ok = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
    png_colorp pal = nullptr;
    int n = 0;
    png_get_PLTE(png, info, &pal, &n);
    out->colours = n;
    for (int i = 0; i < n; ++i) {
        out->palette.push_back(pal[i].red);
        out->palette.push_back(pal[i].green);
        out->palette.push_back(pal[i].blue);
    }
    // Widened to size_t before multiplying, so that a large picture does not overflow int.
    out->index.resize(static_cast<size_t>(out->width) * out->height);
    for (int y = 0; y < out->height; ++y) png_read_row(png, &out->index[static_cast<size_t>(y) * out->width], nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(in);
    return ok;
}

}  // namespace testing_support
