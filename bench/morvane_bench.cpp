// Morvane's drawing through the PC model: segments per second on curves of
// short segments (the dragon at depth 18, the Peano curve at depth 7).
#include <benchmark/benchmark.h>

#include <cmath>

#include "curve_generator/morvane.h"
#include "pc/machine.h"

namespace {

void load(const char* file) {
    pc::machine_reset();
    load_parameters(file);
    derive_generators();
    setMode(16);
}

void run(benchmark::State& state, const char* file, int16_t depth, double segments) {
    load(file);
    for (auto _ : state) {
        cls(0);
        generate(0, start_x, start_y, 0, start_angle, first_line * divisor, depth);
    }
    state.counters["segments_per_s"] = benchmark::Counter(segments, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DragonDepth18(benchmark::State& state) {
    run(state, SUITE_SOURCE_DIR "/curve_generator/examples/dragon.lsy", 18, std::pow(2.0, 17));
}
BENCHMARK(BM_DragonDepth18)->Unit(benchmark::kMillisecond);

void BM_PeanoDepth7(benchmark::State& state) {
    run(state, SUITE_SOURCE_DIR "/curve_generator/examples/peano.lsy", 7, std::pow(9.0, 6));
}
BENCHMARK(BM_PeanoDepth7)->Unit(benchmark::kMillisecond);

}  // namespace
