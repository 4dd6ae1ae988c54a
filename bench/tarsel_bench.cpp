// Tarsel's scan of -2.5..1 x -1.25..1.25 through the PC model, beside the
// same arithmetic painting a plain array.
#include <benchmark/benchmark.h>

#include "distance_renderer/tarsel.h"

namespace {

uint8_t picture[200][320];
long evaluations = 0;

void set_view() {
    max_iterations = 64;
    XMax = 1.0;
    XMin = -2.5;
    YMax = 1.25;
    YMin = -1.25;
}

// The scan of fractal(), painting the array and counting evaluations.
void direct_scan() {
    deltaP = (XMax - XMin) / 320;
    deltaQ = (YMax - YMin) / 200;
    for (col = 0; col <= maxcol; col++) {
        p = col * deltaP + XMin;
        for (row = 0; row <= maxrow; row++) {
            q = YMax - row * deltaQ;
            double distance = mdist();
            ++evaluations;
            if (distance < deltaQ) {
                picture[row][col] = 0;
                continue;
            }
            const int16_t end = run_length(distance / (2 * deltaQ));
            q = YMax - (row + end) * deltaQ;
            const double distance2 = mdist();
            ++evaluations;
            const double deltaD = (distance - distance2) / end;
            for (int16_t k = 0; k <= end; k++) {
                picture[row][col] = static_cast<uint8_t>(distance_color(distance / deltaQ));
                row++;
                if (row > maxrow) break;
                distance = distance - deltaD;
            }
            row--;
        }
    }
}

void BM_ScanDirect(benchmark::State& state) {
    set_view();
    for (auto _ : state) {
        evaluations = 0;
        direct_scan();
        benchmark::DoNotOptimize(picture[100][100]);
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
