#include "host/sdl/layout.h"

#include <algorithm>

namespace host {

namespace {
Rect centred(int win_w, int win_h, int w, int h) { return Rect{(win_w - w) / 2, (win_h - h) / 2, w, h}; }
}  // namespace

Rect picture_rect(int win_w, int win_h, int src_w, int src_h, bool integer) {
    if (win_w <= 0 || win_h <= 0 || src_w <= 0 || src_h <= 0) return Rect{};
    if (integer && win_w >= src_w && win_h >= src_h) {
        const int kx = win_w / src_w;
        // 4:3 wants ky / kx = (3/4 * src_w) / src_h: the nearest whole ky, held to the window.
        const int want = (kx * src_w * 3 * 2 + 4 * src_h) / (4 * src_h * 2);
        const int ky = std::clamp(want, 1, win_h / src_h);
        return centred(win_w, win_h, kx * src_w, ky * src_h);
    }
    int w = win_w, h = w * 3 / 4;
    if (h > win_h) {
        h = win_h;
        w = h * 4 / 3;
    }
    return centred(win_w, win_h, w, h);
}

int window_scale(int scale, int disp_w, int disp_h) {
    if (disp_w <= 0 || disp_h <= 0) return scale > 0 ? scale : 1;
    // Room for the window's frame and title bar too.
    const int room_w = disp_w, room_h = disp_h - 40;
    int fits = 1;
    while (640 * (fits + 1) <= room_w && 480 * (fits + 1) <= room_h) ++fits;
    return scale > 0 ? std::min(scale, fits) : fits;
}

}  // namespace host
