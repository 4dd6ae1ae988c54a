// The PC model's costs beside their baselines: a planar pixel through the
// adapter model against a direct write into four plane arrays, and a poll
// of an empty keyboard.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "graphics_tools/ftools.h"
#include "pc/console.h"
#include "pc/keyboard.h"
#include "pc/adapter.h"
#include "pc/machine.h"

namespace {

uint8_t direct_planes[4][65536];

inline void direct_plot(int x, int y, int color) {
    const uint32_t off = static_cast<uint32_t>(y) * 80 + static_cast<uint32_t>(x) / 8;
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
    for (int p = 0; p < 4; ++p) {
        uint8_t& b = direct_planes[p][off];
        b = static_cast<uint8_t>((b & ~mask) | (((color >> p) & 1) ? mask : 0));
    }
}

void BM_DirectPlaneWrite(benchmark::State& state) {
    int x = 0, y = 0, c = 1;
    for (auto _ : state) {
        direct_plot(x, y, c);
        if (++x == 640) { x = 0; if (++y == 350) y = 0; }
        c = (c + 1) & 15;
    }
    benchmark::DoNotOptimize(direct_planes[0][0]);
}
BENCHMARK(BM_DirectPlaneWrite);

void BM_PlotThroughModel(benchmark::State& state) {
    pc::machine_reset();
    setMode(16);
    int16_t x = 0, y = 0, c = 1;
    for (auto _ : state) {
        plot(x, y, c);
        if (++x == 640) { x = 0; if (++y == 350) y = 0; }
        c = static_cast<int16_t>((c + 1) & 15);
    }
    benchmark::DoNotOptimize(pc::vga.planes[0][0]);
}
BENCHMARK(BM_PlotThroughModel);

void BM_KbhitEmpty(benchmark::State& state) {
    pc::machine_reset();
    pc::kbd.poll_hook = [] {};
    for (auto _ : state) benchmark::DoNotOptimize(kbhit());
}
BENCHMARK(BM_KbhitEmpty);

}  // namespace
