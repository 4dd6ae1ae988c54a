// The PC model's costs beside their baselines: a planar pixel through the
// adapter model against a direct write into four plane arrays (and into
// planes packed one 32-bit word per byte offset), in order and at random
// positions; and a poll of an empty keyboard through the headless host's
// hook as it installs it. Google Benchmark's timer: each figure is a mean
// over many iterations (resolution well under a nanosecond a pixel).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/direct_planes.h"
#include "graphics_tools/ftools.h"
#include "pc/console.h"
#include "pc/keyboard.h"
#include "pc/adapter.h"
#include "pc/machine.h"
#include "host/keyscript.h"
#include "host/run.h"

namespace {

// Positions and colours at random (a fixed LCG), as Brevix writes them.
struct Spot {
    int16_t x, y, c;
};
const std::vector<Spot>& spots() {
    static const std::vector<Spot> s = [] {
        std::vector<Spot> v(4096);
        uint32_t r = 12345;
        for (auto& p : v) {
            r = r * 1103515245u + 12345u;
            p.x = static_cast<int16_t>((r >> 8) % 640);
            r = r * 1103515245u + 12345u;
            p.y = static_cast<int16_t>((r >> 8) % 350);
            p.c = static_cast<int16_t>((r >> 4) & 15);
        }
        return v;
    }();
    return s;
}

void BM_DirectPlaneWriteRandom(benchmark::State& state) {
    const auto& s = spots();
    size_t i = 0;
    for (auto _ : state) {
        const Spot& p = s[i++ & 4095];
        direct_plot(p.x, p.y, p.c);
    }
    benchmark::DoNotOptimize(bench_planes[0][0]);
}
BENCHMARK(BM_DirectPlaneWriteRandom);

void BM_PackedPlaneWrite(benchmark::State& state) {
    int x = 0, y = 0, c = 1;
    for (auto _ : state) {
        packed_plot(x, y, c);
        if (++x == 640) { x = 0; if (++y == 350) y = 0; }
        c = (c + 1) & 15;
    }
    benchmark::DoNotOptimize(bench_packed[0]);
}
BENCHMARK(BM_PackedPlaneWrite);

void BM_PackedPlaneWriteRandom(benchmark::State& state) {
    const auto& s = spots();
    size_t i = 0;
    for (auto _ : state) {
        const Spot& p = s[i++ & 4095];
        packed_plot(p.x, p.y, p.c);
    }
    benchmark::DoNotOptimize(bench_packed[0]);
}
BENCHMARK(BM_PackedPlaneWriteRandom);

void BM_PlotThroughModelRandom(benchmark::State& state) {
    pc::machine_reset();
    setMode(16);
    const auto& s = spots();
    size_t i = 0;
    for (auto _ : state) {
        const Spot& p = s[i++ & 4095];
        plot(p.x, p.y, p.c);
    }
    benchmark::DoNotOptimize(pc::vga.plane(0, 0));
}
BENCHMARK(BM_PlotThroughModelRandom);

// A poll as a headless run makes it, with the next key a billion polls away.
void BM_PollHeadlessHost(benchmark::State& state) {
    pc::machine_reset();
    host::KeyScript script;
    host::ScriptError error;
    host::parse_key_script("{poll 1000000000}x", &script, &error);
    host::KeyPlayer player(std::move(script), nullptr);
    host::headless_install(&player);
    for (auto _ : state) benchmark::DoNotOptimize(kbhit());
    pc::hooks = pc::Hooks{};
}
BENCHMARK(BM_PollHeadlessHost);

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
    benchmark::DoNotOptimize(pc::vga.plane(0, 0));
}
BENCHMARK(BM_PlotThroughModel);

// The poll alone, with a hook that does nothing.
void BM_KbhitEmpty(benchmark::State& state) {
    pc::machine_reset();
    pc::hooks.poll = [] {};
    for (auto _ : state) benchmark::DoNotOptimize(kbhit());
}
BENCHMARK(BM_KbhitEmpty);

}  // namespace
