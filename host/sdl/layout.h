// Where the picture goes in the window: the 4:3 area a monitor shows.
#pragma once

namespace host {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

// The picture area for a source of src_w x src_h in a window of
// win_w x win_h (physical) pixels, centred:
//   sharp (the default): the largest 4:3 area that fits;
//   integer: whole multiples of the source in each axis, kx across as large
//   as fits and ky down as near to 4:3 as fits; when not even one of each
//   fits, the sharp area.
Rect picture_rect(int win_w, int win_h, int src_w, int src_h, bool integer = false);

// The window scale: --scale N held to the largest whole multiple of
// 640x480 that fits a usable display area of disp_w x disp_h with room for
// a title bar (at least 1); N = 0 picks that largest. Sizes of 0 mean
// unknown.
int window_scale(int scale, int disp_w, int disp_h);

}  // namespace host
