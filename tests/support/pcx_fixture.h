// Screen image files made in the test process, for the viewer and client tests.
#pragma once
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "graphics_tools/ftools.h"
#include "graphics_tools/pcx.h"

namespace testing_support {

// A 640x350 screen of stripes, blocks and noise in all 16 colours, with a
// palette of its own, saved whole as `name` (which must read like
// "xxxxxx00.pcx"); returns the colour index of every pixel.
inline std::vector<uint8_t> save_test_screen(const char* name) {
    pc::machine_reset();
    setMode(16);
    std::mt19937 rng(11);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
            int c = (x / 40 + y / 25) % 16;
            if (y > 300) c = static_cast<int>(rng() % 16);
            plot(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(c));
        }
    const uint8_t pal[16] = {0x00, 0x09, 0x12, 0x1B, 0x24, 0x2D, 0x36, 0x3F, 0x07, 0x38, 0x14, 0x22, 0x11, 0x3C, 0x3E, 0x01};
    for (int i = 0; i < 16; ++i) setEGApalette(static_cast<int16_t>(i), pal[i]);
    XMax = 1.0;
    XMin = -2.0;
    YMax = 1.5;
    YMin = -1.5;
    Pval = Qval = 0;
    a = 0.5;
    max_iterations = 100;
    char n[32];
    std::strcpy(n, name);
    save_screen(0, 0, 639, 350, n);
    std::vector<uint8_t> s(640 * 350);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) s[y * 640 + x] = pc::vga_planar_pixel(x, y);
    return s;
}

}  // namespace testing_support
