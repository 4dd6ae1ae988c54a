// The baseline of the pixel benchmarks: one pixel written straight into
// four plane arrays, with no adapter in between.
#pragma once
#include <cstdint>

inline uint8_t bench_planes[4][65536];

inline void direct_plot(int x, int y, int color) {
    const uint32_t off = static_cast<uint32_t>(y) * 80 + static_cast<uint32_t>(x) / 8;
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
    for (int p = 0; p < 4; ++p) {
        uint8_t& b = bench_planes[p][off];
        b = static_cast<uint8_t>((b & ~mask) | (((color >> p) & 1) ? mask : 0));
    }
}

// The same pixel in planes packed one 32-bit word per byte offset (plane p
// in byte p): one read and one write of a word.
inline uint32_t bench_packed[65536];

inline void packed_plot(int x, int y, int color) {
    const uint32_t off = static_cast<uint32_t>(y) * 80 + static_cast<uint32_t>(x) / 8;
    const uint32_t mask = (0x80u >> (x & 7)) * 0x01010101u;
    const uint32_t bits = ((color & 1) ? 0xFFu : 0) | ((color & 2) ? 0xFF00u : 0) | ((color & 4) ? 0xFF0000u : 0) |
                          ((color & 8) ? 0xFF000000u : 0);
    bench_packed[off] = (bench_packed[off] & ~mask) | (bits & mask);
}
