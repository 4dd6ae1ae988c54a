// Where the picture goes in the window: the 4:3 area a monitor shows,
// integer-scaled across where the window allows, letterboxed.
#pragma once

namespace host {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

// The 4:3 area for a source of src_w pixels across in a window of
// win_w x win_h (physical) pixels: its width is the largest multiple of
// src_w that fits with its height (width * 3 / 4); when not even one fits,
// the largest 4:3 area that does.
Rect picture_rect(int win_w, int win_h, int src_w);

// The window size for --scale N (0: automatic for a display of disp_w x disp_h).
void window_size(int scale, int disp_w, int disp_h, int* w, int* h);

}  // namespace host
