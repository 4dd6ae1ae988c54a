// The PC model's costs beside their baselines: a planar pixel through the
// adapter model against a direct write into four plane arrays, and a poll
// of an empty keyboard.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "bench/direct_planes.h"
#include "graphics_tools/ftools.h"
#include "pc/console.h"
#include "pc/keyboard.h"
#include "pc/adapter.h"
#include "pc/machine.h"

namespace {

void BM_DirectPlaneWrite(benchmark::State& state) {
    int x = 0, y = 0, c = 1;
    for (auto _ : state) {
        direct_plot(x, y, c);
        if (++x == 640) { x = 0; if (++y == 350) y = 0; }
        c = (c + 1) & 15;
    }
    benchmark::DoNotOptimize(bench_planes[0][0]);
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
    pc::hooks.poll = [] {};
    for (auto _ : state) benchmark::DoNotOptimize(kbhit());
}
BENCHMARK(BM_KbhitEmpty);

}  // namespace
