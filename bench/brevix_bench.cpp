// Brevix's steps (map choice, affine map, bounds test, pixel) through the
// PC model, beside the same loop writing straight into plane arrays.
#include <benchmark/benchmark.h>

#include "bench/direct_planes.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "rifs_renderer/brevix.h"

namespace {

// Times the same iteration two ways: a loop that plots into plain arrays, and image_draw on the PC
// model. Both call setup first and credit 1000 passes of 256 steps to an iteration, so their
// steps_per_s figures compare. The model run gets its stop key from a poll hook that counts calls.
constexpr int kPasses = 1000;
int polls = 0;

void stop_after_passes() {
    // The count passes kPasses at poll 1001; later polls queue the key again until polls is
    // zeroed.
    if (++polls > kPasses) pc::keyboard_push(0x2D78);
}

void setup() {
    pc::machine_reset();
    setMode(16);
    no_transformations = 8;
    load_transforms();
    cls(1);
    build_p_cum();
}

void BM_StepsDirect(benchmark::State& state) {
    setup();
    xmin = -1; xmax = 1; ymin = -0.5f; ymax = 0.5f;
    set_scale();
    for (auto _ : state) {
        for (int pass = 0; pass < kPasses; ++pass) {
            for (i = 0; i < 256; i++) {
                temp = static_cast<int16_t>(dos_rand());
                k = choose_map(temp);
                // Map 3 switches to the maps offset by 4, and map 7 switches back: a choice of 3
                // then gives 3 + 4 = 7.
                if (plane_sel == 1) k = static_cast<int16_t>(k + 4);
                // Held in newx because the next line still needs the old x.
                newx = static_cast<float>(static_cast<double>(a[k]) * x + static_cast<double>(b[k]) * y + e[k]);
                y = static_cast<float>(static_cast<double>(c[k]) * x + static_cast<double>(d[k]) * y + f[k]);
                x = newx;
                const int16_t px = static_cast<int16_t>(static_cast<double>(x) * xscale + xoffset);
                const int16_t py = static_cast<int16_t>(static_cast<double>(y) * yscale + yoffset);
                if (px >= 0 && px < 639 && py >= 0 && py < 349) direct_plot(px, 349 - py, 14);
                if (k == 3) plane_sel = 1;
                if (k == 7) plane_sel = 0;
            }
        }
        benchmark::DoNotOptimize(bench_planes[0][0]);
    }
    state.counters["steps_per_s"] = benchmark::Counter(kPasses * 256.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StepsDirect)->Unit(benchmark::kMillisecond);

void BM_StepsThroughModel(benchmark::State& state) {
    setup();
    pc::hooks.poll = stop_after_passes;
    for (auto _ : state) {
        // Without this the previous iteration's count would carry over and queue the key at the
        // first poll.
        polls = 0;
        pc::keyboard_reset();
        pc::hooks.poll = stop_after_passes;
        image_draw(14);
    }
    state.counters["steps_per_s"] = benchmark::Counter(kPasses * 256.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StepsThroughModel)->Unit(benchmark::kMillisecond);

}  // namespace
