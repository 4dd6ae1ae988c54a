// Sharp scaling of a frame into the window's picture area.
//
// Each axis on its own: the source is taken up by the smallest whole
// multiple N that reaches the output size (nearest neighbour), then
// averaged down to the output size by area. Where the output is a whole
// multiple of the source this is exact nearest neighbour; otherwise each
// source pixel keeps a sharp edge, blended over at most one output pixel
// at each side, and all source pixels come out the same size to within one
// output pixel.
//
// SharpScaler keeps the last frame it scaled and redoes only the output
// rows whose source rows changed (a blinking cursor redraws two bands of
// rows, not the window).
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "host/sdl/layout.h"
#include "pc/display.h"

namespace host {

// For output coordinate o of out: the first source index and its weight
// (0-256); the rest (256 - weight) comes from the next source index.
struct Tap {
    int32_t first = 0;
    uint16_t weight = 256;
};
std::vector<Tap> sharp_taps(int src, int out);

// The frame's palette as 0xFFRRGGBB, for every index (unused ones black).
void frame_colours(const pc::Frame& frame, uint32_t (&out)[256]);

class SharpScaler {
public:
    // Scales `frame` into the picture area `area` of an ARGB image of
    // out_w x out_h pixels at `dst` (pitch in pixels), black around it.
    // Only what changed since the last call is written, unless `full`
    // (after a resize, or when the image was lost). Returns the bands of
    // output rows written, as (first row, row count).
    std::vector<std::pair<int, int>> scale(const pc::Frame& frame, const Rect& area, uint32_t* dst, int pitch, int out_w,
                                           int out_h, bool full);

private:
    pc::Frame last_;
    Rect area_;
    int out_w_ = 0, out_h_ = 0;
    std::vector<Tap> xtaps_, ytaps_;
    std::vector<uint32_t> rows_;  // each source row scaled across: src_h x area.w
};

}  // namespace host
