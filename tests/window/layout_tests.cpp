#include <gtest/gtest.h>

#include "host/sdl/layout.h"

using host::picture_rect;
using host::Rect;

TEST(Layout, TheFourThreeAreaIsIntegerAcrossWhereItFits) {
    struct Case {
        int win_w, win_h, src_w;
        Rect want;
    } cases[] = {
        {640, 480, 320, {0, 0, 640, 480}},      // mode 19, 2x across
        {1280, 960, 320, {0, 0, 1280, 960}},    // 4x
        {1300, 960, 320, {10, 0, 1280, 960}},   // letterboxed left and right
        {1280, 1200, 640, {0, 120, 1280, 960}}, // and top and bottom
        {1920, 1080, 640, {320, 60, 1280, 960}},// the height decides: 1920 would need 1440
        {1280, 960, 720, {280, 210, 720, 540}}, // text mode: one 720 fits
        {640, 480, 720, {0, 0, 640, 480}},      // not even one: fit the window
        {500, 800, 640, {0, 212, 500, 375}},
        {0, 480, 640, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Rect r = picture_rect(c.win_w, c.win_h, c.src_w);
        EXPECT_EQ(r, c.want) << c.win_w << "x" << c.win_h << " for " << c.src_w << ": got " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(Layout, WindowSizes) {
    int w = 0, h = 0;
    host::window_size(3, 0, 0, &w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1440);
    host::window_size(0, 1920, 1080, &w, &h);
    EXPECT_EQ(w, 1280);  // 960 rows are within 90% of 1080
    EXPECT_EQ(h, 960);
    host::window_size(0, 1366, 768, &w, &h);
    EXPECT_EQ(w, 640);
    host::window_size(0, 3840, 2160, &w, &h);
    EXPECT_EQ(w, 2560);
    EXPECT_EQ(h, 1920);
}
