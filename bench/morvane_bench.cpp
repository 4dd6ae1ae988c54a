// Morvane's drawing through the PC model: segments per second on curves of
// short segments (the dragon at depth 18, the Peano curve at depth 7),
// beside a plain program drawing the dragon: its own expansion of the
// rules, its own turtle and line into four plane arrays (bench/
// direct_planes.h), with the curve's numbers from the same file. Google
// Benchmark's timer, means over many iterations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>

#include "bench/direct_planes.h"

#include "curve_generator/morvane.h"
#include "pc/machine.h"

namespace {

// Times curves drawn by generate on the PC model against PlainTurtle, which recurses over the same
// production strings and plots into arrays. Both sides go through load, which resets the machine
// before reading the parameters, derives the generators from them and only then sets the graphics
// mode. Clearing the picture is inside the timed loop on both sides, and each reports segments per
// second.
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
    // The rate rests on this count, not on a tally: 2^17 = 131072 segments for depth 18, so it
    // must change with the depth.
    run(state, SUITE_SOURCE_DIR "/curve_generator/examples/dragon.lsy", 18, std::pow(2.0, 17));
}
BENCHMARK(BM_DragonDepth18)->Unit(benchmark::kMillisecond);

void BM_PeanoDepth7(benchmark::State& state) {
    run(state, SUITE_SOURCE_DIR "/curve_generator/examples/peano.lsy", 7, std::pow(9.0, 6));
}
BENCHMARK(BM_PeanoDepth7)->Unit(benchmark::kMillisecond);

// --- the plain dragon --------------------------------------------------------

struct PlainTurtle {
    std::string rules[128];  // by symbol
    float x = 0, y = 0, heading = 0, turn = 0, shrink = 1;
    long segments = 0;
    // Sine and cosine by heading (the dragon has eight).
    struct Known {
        float heading;
        bool used;
        double s, c;
    } known[64] = {};

    // Takes turtle coordinates; y is scaled by 93/128, so y = 128 lands on row 175 - 93 = 82. The
    // start pixel is left out, so a joint between segments is not plotted twice, and a line of no
    // length plots nothing.
    void line(int x1, int y1, int x2, int y2) {
        int c1 = x1 + 320, r1 = 175 - ((y1 * 93) >> 7), c2 = x2 + 320, r2 = 175 - ((y2 * 93) >> 7);
        const int dx = std::abs(c2 - c1), dy = std::abs(r2 - r1), sx = c2 > c1 ? 1 : -1, sy = r2 > r1 ? 1 : -1;
        int err = 0;
        for (int n = 0, steps = std::max(dx, dy); n < steps; ++n) {
            if (dx >= dy) {
                c1 += sx;
                if ((err += dy) >= dx) err -= dx, r1 += sy;
            } else {
                r1 += sy;
                if ((err += dx) >= dy) err -= dy, c1 += sx;
            }
            if (c1 >= 0 && c1 < 640 && r1 >= 0 && r1 < 350) direct_plot(c1, r1, 15);
        }
    }
    // Above depth 0 a symbol is replaced by its rule, with the length divided once per level; at
    // depth 0 any symbol draws a segment. A symbol without a rule vanishes above depth 0. Turns
    // change the shared heading and are not undone on return, so the order of the calls shapes the
    // curve.
    void walk(char symbol, int depth, float length) {
        if (depth > 0) {
            for (const char c : rules[static_cast<unsigned char>(symbol)]) {
                if (c == '+') heading += turn;
                else if (c == '-') heading -= turn;
                else walk(c, depth - 1, length / shrink);
            }
            return;
        }
        // Headings 45 and 109 share slot 45, as does -45, so the stored heading is compared
        // exactly and a mismatch recomputes the slot.
        Known& k = known[static_cast<unsigned>(std::fabs(heading)) % 64];
        if (!k.used || k.heading != heading) k = Known{heading, true, std::sin(heading * 0.017453292), std::cos(heading * 0.017453292)};
        const float nx = static_cast<float>(k.s * length + x), ny = static_cast<float>(k.c * length + y);
        line(static_cast<int>(x), static_cast<int>(y), static_cast<int>(nx), static_cast<int>(ny));
        x = nx;
        y = ny;
        ++segments;
    }
};

void BM_DragonDepth18Plain(benchmark::State& state) {
    load(SUITE_SOURCE_DIR "/curve_generator/examples/dragon.lsy");
    PlainTurtle t;
    t.rules['L'] = generator[3];
    t.rules['R'] = generator[4];
    long segments = 0;
    for (auto _ : state) {
        std::memset(bench_planes, 0, sizeof bench_planes);
        // walk leaves position and heading at the curve's end, so each iteration must set them
        // again.
        t.x = start_x;
        t.y = start_y;
        t.heading = start_angle;
        t.turn = angle;
        t.shrink = divisor;
        t.segments = 0;
        for (const char c : std::string(generator[0])) {
            if (c == '+') t.heading += t.turn;
            else if (c == '-') t.heading -= t.turn;
            else t.walk(c, 17, first_line);
        }
        segments = t.segments;
        benchmark::DoNotOptimize(bench_planes[0][100]);
    }
    state.counters["segments_per_s"] = benchmark::Counter(static_cast<double>(segments), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DragonDepth18Plain)->Unit(benchmark::kMillisecond);

}  // namespace
