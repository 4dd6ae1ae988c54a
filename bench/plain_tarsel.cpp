// A plain program doing what a headless Tarsel run does, without the PC
// model or any of the project's code: the distance-estimate scan of
// -2.5..1 x -1.25..1.25 at 320x200 (64 iterations, escape at 1000, runs of
// estimated pixels between two evaluations), then the distance data file
// (three 16-bit words, then 255 - colour for each pixel, column by column).
// Written from the description of the method, for timing whole processes
// against: `tarsel --headless` should cost at most 1.3 times this.
// It uses the C library's log and sqrt, so a value here and there may
// differ from Tarsel's in its last place.
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kCols = 320, kRows = 200, kIterations = 64;

double estimate(double cr, double ci) {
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

uint8_t image[kCols][kRows];

int shade(double v) { return v >= 255.0 ? 255 : v <= 0.0 ? 0 : static_cast<int>(v); }

}  // namespace

int main(int argc, char** argv) {
    const double x0 = -2.5, x1 = 1.0, y0 = -1.25, y1 = 1.25;
    const double dx = (x1 - x0) / kCols, dy = (y1 - y0) / kRows;
    for (int c = 0; c < kCols; ++c) {
        const double cr = c * dx + x0;
        for (int r = 0; r < kRows; ++r) {
            double d = estimate(cr, y1 - r * dy);
            if (d < dy) {
                image[c][r] = 0;
                continue;
            }
            const double steps = d / (2 * dy);
            const int run = steps >= 20.0 ? 20 : steps < 1.0 ? 1 : static_cast<int>(steps);
            const double step = (d - estimate(cr, y1 - (r + run) * dy)) / run;
            for (int k = 0; k <= run && r < kRows; ++k, ++r) {
                image[c][r] = static_cast<uint8_t>(shade(d / dy));
                d -= step;
            }
            --r;
        }
    }
    FILE* out = std::fopen(argc > 1 ? argv[1] : "plain00.pcx", "wb");
    if (!out) return 1;
    static uint8_t bytes[6 + 2 * kCols * kRows];
    const uint16_t head[3] = {kCols - 1, kRows - 1, 255};  // last column, last row, scale
    for (int i = 0; i < 3; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(head[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(head[i] >> 8);
    }
    size_t at = 6;
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r, at += 2) {
            bytes[at] = static_cast<uint8_t>(255 - image[c][r]);
            bytes[at + 1] = 0;
        }
    const bool ok = std::fwrite(bytes, 1, sizeof bytes, out) == sizeof bytes;
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
