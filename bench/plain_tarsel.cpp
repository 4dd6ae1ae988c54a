// A plain program doing what a headless Tarsel run does, without the PC
// model or any of the project's code: the distance-estimate scan of
// -2.5..1 x -1.25..1.25 at 320x200 (64 iterations, escape at 1000, runs of
// estimated pixels between two evaluations), then the distance data file
// (three 16-bit words, then 255 - colour for each pixel, column by column).
// Written from the description of the method, for timing whole processes
// against: `tarsel --headless` should cost at most 1.3 times this.
// It uses the C library's log and sqrt, so a value here and there may
// differ from Tarsel's in its last place.
#include <cstdio>

#include "bench/plain_scan.h"

int main(int argc, char** argv) {
    using namespace plain;
    scan(-2.5, 1.0, -1.25, 1.25);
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
