// The distance-estimate scan written plainly, from the description of the
// method and without any of the project's code: the baseline of Tarsel's
// scan (bench/tarsel_bench.cpp) and of a whole headless Tarsel run
// (bench/plain_tarsel.cpp). It uses the C library's log and sqrt.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace plain {

constexpr int kCols = 320, kRows = 200, kIterations = 64;

inline double estimate(double cr, double ci) {
    double zr[kIterations + 1], zi[kIterations + 1];
    double a = 0, b = 0, a2 = 0, b2 = 0;
    int n = 0;
    zr[0] = zi[0] = 0;
    while (n < kIterations && a2 + b2 < 1000.0) {
        ++n;
        b = 2 * a * b + ci;
        a = a2 - b2 + cr;
        zr[n] = a;
        zi[n] = b;
        a2 = a * a;
        b2 = b * b;
    }
    if (a2 + b2 <= 1000.0) return 0;
    // The derivative along the orbit, up to the escape.
    double dr = 0, di = 0;
    for (int k = 0; k < n; ++k) {
        const double t = 2 * (zr[k] * dr - zi[k] * di) + 1;
        di = 2 * (zi[k] * dr + zr[k] * di);
        dr = t;
        if (std::fmax(std::fabs(dr), std::fabs(di)) > 1e14) return 0;
    }
    const double m = a2 + b2;
    return std::log(m) * std::sqrt(m / (dr * dr + di * di));
}

inline uint8_t image[kCols][kRows];

inline int shade(double v) { return v >= 255.0 ? 255 : v <= 0.0 ? 0 : static_cast<int>(v); }



// The scan of x0..x1 x y0..y1 into image (column by column, runs of up to
// 20 estimated pixels between two evaluations); the number of evaluations.
inline long scan(double x0, double x1, double y0, double y1) {
    const double dx = (x1 - x0) / kCols, dy = (y1 - y0) / kRows;
    long evaluations = 0;
    for (int c = 0; c < kCols; ++c) {
        const double cr = c * dx + x0;
        for (int r = 0; r < kRows; ++r) {
            double d = estimate(cr, y1 - r * dy);
            ++evaluations;
            if (d < dy) {
                image[c][r] = 0;
                continue;
            }
            const double steps = d / (2 * dy);
            const int run = steps >= 20.0 ? 20 : steps < 1.0 ? 1 : static_cast<int>(steps);
            const double step = (d - estimate(cr, y1 - (r + run) * dy)) / run;
            ++evaluations;
            for (int k = 0; k <= run && r < kRows; ++k, ++r) {
                image[c][r] = static_cast<uint8_t>(shade(d / dy));
                d -= step;
            }
            --r;
        }
    }
    return evaluations;
}

}  // namespace plain
