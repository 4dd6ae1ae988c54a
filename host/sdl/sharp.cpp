/*
 * Scales a paletted frame to 32-bit pixels in two passes, across and then down. sharp_taps works
 * out which one or two source pixels feed each output coordinate of an axis. scale compares the
 * frame with the one kept from the previous call, scales the changed source rows across into
 * rows_, then blends those down into the destination. The taps, rows_ and last_ must agree on
 * sizes, so a new size rebuilds the taps and refills every row.
 */
#include "host/sdl/sharp.h"

#include <algorithm>
#include <cstring>

namespace host {

// For example, 2 pixels to 3 give n = 2, s = 4 and cell = 6: output 0 takes source 0 alone, output
// 1 covers 4 to 8 across the boundary at 6 and gets weight 128, output 2 takes source 1 alone.
std::vector<Tap> sharp_taps(int src, int out) {
    std::vector<Tap> taps(out > 0 ? static_cast<size_t>(out) : 0);
    if (src <= 0 || out <= 0) return taps;
    // In units of 1/out of a pixel of the source taken up N times: output
    // pixel j covers [j*S, (j+1)*S), source pixel i covers [i*N*out, (i+1)*N*out).
    const int64_t n = std::max<int64_t>(1, (out + src - 1) / src);
    const int64_t s = n * src, cell = n * out;
    for (int j = 0; j < out; ++j) {
        const int64_t a = j * s, b = a + s;
        const int64_t i0 = a / cell;
        const int64_t boundary = (i0 + 1) * cell;
        Tap& t = taps[static_cast<size_t>(j)];
        t.first = static_cast<int32_t>(i0);
        // The weight drops below 256 only where a next source pixel exists, so callers may then
        // read first + 1 without a check.
        if (b <= boundary || i0 + 1 >= src) continue;
        // Down by more than two (a window smaller than half the source)
        // takes the two nearest pixels only.
        const int64_t part = std::min<int64_t>(boundary - a, s);
        t.weight = static_cast<uint16_t>((part * 256 + s / 2) / s);
    }
    return taps;
}

namespace {

inline uint32_t blend(uint32_t c0, uint32_t c1, uint32_t w) {
    if (w >= 256) return c0;
    const uint32_t v = 256 - w;
    // Red and blue share one multiplication: the weights sum to 256, so a channel peaks at 255 *
    // 256 + 128 = 65408 and cannot carry into its neighbour.
    const uint32_t rb = (((c0 & 0xFF00FFu) * w + (c1 & 0xFF00FFu) * v + 0x800080u) >> 8) & 0xFF00FFu;
    const uint32_t g = (((c0 & 0x00FF00u) * w + (c1 & 0x00FF00u) * v + 0x008000u) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

}  // namespace

void frame_colours(const pc::Frame& f, uint32_t (&out)[256]) {
    for (int i = 0; i < 256; ++i)
        out[i] = i < f.colours ? 0xFF000000u | (uint32_t(f.palette[i * 3]) << 16) | (uint32_t(f.palette[i * 3 + 1]) << 8) | f.palette[i * 3 + 2]
                               : 0xFF000000u;
}

std::vector<std::pair<int, int>> SharpScaler::scale(const pc::Frame& f, const Rect& area, uint32_t* dst, int pitch, int out_w,
                                                    int out_h, bool full) {
    std::vector<std::pair<int, int>> bands;
    if (out_w <= 0 || out_h <= 0 || f.width <= 0 || f.height <= 0) return bands;
    const bool layout = area.w != area_.w || area.h != area_.h || f.width != last_.width || f.height != last_.height;
    // A move or a new palette redraws everything but keeps the taps, which depend on sizes alone.
    full = full || layout || area.x != area_.x || area.y != area_.y || out_w != out_w_ || out_h != out_h_ ||
           f.palette != last_.palette || f.colours != last_.colours;
    if (layout) {
        xtaps_ = sharp_taps(f.width, area.w);
        ytaps_ = sharp_taps(f.height, area.h);
        rows_.assign(static_cast<size_t>(f.height) * std::max(0, area.w), 0);
    }
    area_ = area;
    out_w_ = out_w;
    out_h_ = out_h;

    // Which source rows changed; each one changed is scaled across again.
    std::vector<uint8_t> changed(static_cast<size_t>(f.height), full ? 1 : 0);
    uint32_t colours[256];
    frame_colours(f, colours);
    bool any = full;
    for (int y = 0; y < f.height; ++y) {
        const uint8_t* src = &f.index[static_cast<size_t>(y) * f.width];
        if (!full) {
            // Reached only when the size matches last_, so both rows hold f.width indices.
            if (std::memcmp(src, &last_.index[static_cast<size_t>(y) * f.width], static_cast<size_t>(f.width)) == 0) continue;
            changed[y] = 1;
            any = true;
        }
        uint32_t* row = &rows_[static_cast<size_t>(y) * area.w];
        for (int x = 0; x < area.w; ++x) {
            const Tap t = xtaps_[x];
            row[x] = t.weight >= 256 ? colours[src[t.first]] : blend(colours[src[t.first]], colours[src[t.first + 1]], t.weight);
        }
    }
    // Kept only now, as the loop above still needed the previous frame.
    last_ = f;
    if (!any) return bands;

    if (full) {
        for (int y = 0; y < out_h; ++y) {
            uint32_t* line = dst + static_cast<size_t>(y) * pitch;
            if (y < area.y || y >= area.y + area.h) {
                std::fill(line, line + out_w, 0xFF000000u);
                continue;
            }
            std::fill(line, line + std::max(0, area.x), 0xFF000000u);
            std::fill(line + std::min(out_w, area.x + area.w), line + out_w, 0xFF000000u);
        }
        bands.emplace_back(0, out_h);
    }
    for (int y = 0; y < area.h; ++y) {
        const Tap t = ytaps_[y];
        const bool two = t.weight < 256;
        // An output row is redone if either source row feeding it changed. With 200 rows to 480, a
        // change in source row 1 redoes output rows 2 to 4, as rows 2 and 4 blend it with its
        // neighbours.
        if (!changed[t.first] && !(two && changed[t.first + 1])) continue;
        const int oy = area.y + y;
        if (oy < 0 || oy >= out_h) continue;
        uint32_t* line = dst + static_cast<size_t>(oy) * pitch + area.x;
        const uint32_t* r0 = &rows_[static_cast<size_t>(t.first) * area.w];
        if (!two) {
            std::memcpy(line, r0, static_cast<size_t>(area.w) * 4);
        } else {
            const uint32_t* r1 = r0 + area.w;
            for (int x = 0; x < area.w; ++x) line[x] = blend(r0[x], r1[x], t.weight);
        }
        // A full redraw already has its single band; otherwise adjoining rows grow the last one.
        if (!full) {
            if (!bands.empty() && bands.back().first + bands.back().second == oy) ++bands.back().second;
            else bands.emplace_back(oy, 1);
        }
    }
    return bands;
}

}  // namespace host
