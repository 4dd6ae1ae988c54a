// Tarsel's scan of -2.5..1 x -1.25..1.25 through the PC model, beside the
// same method written plainly, without the project's code, painting a
// plain array. Google Benchmark's timer, means over many iterations.
#include <benchmark/benchmark.h>

#include "bench/plain_scan.h"

#include "distance_renderer/tarsel.h"

namespace {

void set_view() {
    max_iterations = 64;
    XMax = 1.0;
    XMin = -2.5;
    YMax = 1.25;
    YMin = -1.25;
}

// The same scan written plainly (bench/plain_scan.h), painting an array.
void BM_ScanDirect(benchmark::State& state) {
    long evaluations = 0;
    for (auto _ : state) {
        evaluations = plain::scan(-2.5, 1.0, -1.25, 1.25);
        benchmark::DoNotOptimize(plain::image[100][100]);
    }
    state.counters["mdist_per_s"] = benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pixels_spared"] = 1.0 - static_cast<double>(evaluations) / 64000.0;
}
BENCHMARK(BM_ScanDirect)->Unit(benchmark::kMillisecond);

void BM_ScanThroughModel(benchmark::State& state) {
    pc::machine_reset();
    set_view();
    setMode(19);
    for (auto _ : state) {
        fractal();
        benchmark::DoNotOptimize(pc::vga.linear[32000]);
    }
}
BENCHMARK(BM_ScanThroughModel)->Unit(benchmark::kMillisecond);

}  // namespace
