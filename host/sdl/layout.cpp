#include "host/sdl/layout.h"

namespace host {

Rect picture_rect(int win_w, int win_h, int src_w) {
    Rect r;
    if (win_w <= 0 || win_h <= 0 || src_w <= 0) return r;
    int w = (win_w / src_w) * src_w;
    while (w > 0 && w * 3 / 4 > win_h) w -= src_w;
    if (w <= 0) {
        w = win_w;
        if (w * 3 / 4 > win_h) w = win_h * 4 / 3;
    }
    r.w = w;
    r.h = w * 3 / 4;
    r.x = (win_w - r.w) / 2;
    r.y = (win_h - r.h) / 2;
    return r;
}

void window_size(int scale, int disp_w, int disp_h, int* w, int* h) {
    if (scale <= 0) {
        // The largest whole multiple of 640x480 within 90% of the display.
        scale = 1;
        while (disp_w > 0 && disp_h > 0 && 640 * (scale + 1) <= disp_w * 90 / 100 && 480 * (scale + 1) <= disp_h * 90 / 100)
            ++scale;
    }
    *w = 640 * scale;
    *h = 480 * scale;
}

}  // namespace host
