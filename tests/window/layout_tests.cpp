#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "host/sdl/layout.h"
#include "host/sdl/sharp.h"

using host::picture_rect;
using host::Rect;

TEST(Layout, EveryModeFillsTheWindowAtFourThree) {
    struct Case {
        int win_w, win_h, src_w, src_h;
        bool integer;
        Rect want;
    } cases[] = {
        {1280, 960, 720, 400, false, {0, 0, 1280, 960}},    // text mode fills the default window
        {1280, 960, 320, 200, false, {0, 0, 1280, 960}},
        {1280, 960, 640, 350, false, {0, 0, 1280, 960}},
        {1920, 1080, 640, 350, false, {240, 0, 1440, 1080}}, // the height decides
        {1300, 960, 320, 200, false, {10, 0, 1280, 960}},   // letterboxed left and right
        {1280, 1200, 640, 350, false, {0, 120, 1280, 960}}, // and top and bottom
        {500, 800, 640, 350, false, {0, 212, 500, 375}},     // smaller than the source
        {0, 480, 640, 350, false, {0, 0, 0, 0}},
        // --integer: whole multiples each way, as near 4:3 as fits
        {1600, 1200, 320, 200, true, {0, 0, 1600, 1200}},   // 5 x 6: exactly 4:3
        {1280, 960, 320, 200, true, {0, 80, 1280, 800}},    // 4 x 4 (4 x 5 would not fit)
        {1280, 960, 720, 400, true, {280, 280, 720, 400}},  // 1 x 1: text in a small window
        {1280, 960, 640, 350, true, {0, 130, 1280, 700}},   // 2 x 2 (2 x 3 would not fit)
        {640, 480, 720, 400, true, {0, 0, 640, 480}},       // not even one across: the sharp area
    };
    for (const auto& c : cases) {
        const Rect r = picture_rect(c.win_w, c.win_h, c.src_w, c.src_h, c.integer);
        EXPECT_EQ(r, c.want) << c.win_w << "x" << c.win_h << " for " << c.src_w << "x" << c.src_h << (c.integer ? " integer" : "")
                             << ": got " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(Layout, WindowScaleIsHeldToTheDisplay) {
    struct Case {
        int scale, disp_w, disp_h, want;
    } cases[] = {
        {3, 1920, 1050, 2},  // 1440 rows would not fit
        {3, 0, 0, 3},        // display unknown: as asked
        {1, 600, 400, 1},    // never below 1
        {2, 1920, 1050, 2},
        {0, 1920, 1050, 2},  // automatic: the largest that fits
        {0, 1366, 740, 1},
        {0, 3840, 2130, 4},
        {0, 1600, 990, 1},   // 960 rows and a title bar do not fit 990
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::window_scale(c.scale, c.disp_w, c.disp_h), c.want) << c.scale << " on " << c.disp_w << "x" << c.disp_h;
}

// Sharp scaling of one axis: whole multiples are exact; otherwise every
// source pixel covers floor or ceil of the ratio output pixels fully, with
// at most one blended pixel at each edge, and the weights add up.
TEST(Sharp, EachSourcePixelKeepsASharpEdgeAndTheSameSize) {
    const int pairs[][2] = {{320, 640}, {320, 1280}, {200, 480}, {200, 960}, {350, 480}, {350, 1080}, {400, 960},
                            {720, 1280}, {720, 1440}, {720, 640}, {400, 375}, {640, 1920}};
    for (const auto& [src, out] : pairs) {
        const std::vector<host::Tap> taps = host::sharp_taps(src, out);
        ASSERT_EQ(static_cast<int>(taps.size()), out);
        std::vector<double> weight(static_cast<size_t>(src), 0.0);
        std::vector<int> whole(static_cast<size_t>(src), 0);
        int blended = 0;
        for (int o = 0; o < out; ++o) {
            const host::Tap t = taps[o];
            ASSERT_GE(t.first, 0);
            ASSERT_LT(t.first, src);
            ASSERT_GE(t.weight, 1);
            ASSERT_LE(t.weight, 256);
            if (o > 0) {
                ASSERT_GE(t.first, taps[o - 1].first) << src << "->" << out << " at " << o;
            }
            weight[t.first] += t.weight / 256.0;
            if (t.weight == 256) {
                ++whole[t.first];
            } else {
                ++blended;
                weight[t.first + 1] += (256 - t.weight) / 256.0;
            }
        }
        if (out % src == 0) {
            EXPECT_EQ(blended, 0) << src << "->" << out;
            for (int i = 0; i < src; ++i) EXPECT_EQ(whole[i], out / src);
            continue;
        }
        const double ratio = static_cast<double>(out) / src;
        for (int i = 0; i < src; ++i) {
            EXPECT_NEAR(weight[i], ratio, 0.02 * std::max(1.0, ratio)) << src << "->" << out << " pixel " << i;
            if (ratio >= 1) {
                EXPECT_GE(whole[i] + 1, static_cast<int>(ratio)) << src << "->" << out << " pixel " << i;
            }
        }
        if (ratio >= 1) {
            EXPECT_LE(blended, src) << "at most one blended pixel at each edge";
        }
    }
}

TEST(Sharp, OnlyChangedRowsAreRedone) {
    pc::Frame f;
    f.width = 4;
    f.height = 3;
    f.colours = 2;
    f.palette = {0, 0, 0, 255, 255, 255};
    f.index.assign(12, 0);
    const Rect area{1, 0, 8, 6};  // 2x across and down, a column of border each side
    std::vector<uint32_t> img(10 * 6, 0x12345678u);
    host::SharpScaler s;
    auto bands = s.scale(f, area, img.data(), 10, 10, 6, false);
    ASSERT_EQ(bands.size(), 1u);  // the first frame is drawn whole
    EXPECT_EQ(bands[0], std::make_pair(0, 6));
    EXPECT_EQ(img[0], 0xFF000000u);  // border
    EXPECT_EQ(img[1], 0xFF000000u);  // colour 0
    EXPECT_TRUE(s.scale(f, area, img.data(), 10, 10, 6, false).empty());  // nothing changed
    f.index[1 * 4 + 2] = 1;  // source row 1 -> output rows 2-3
    bands = s.scale(f, area, img.data(), 10, 10, 6, false);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0], std::make_pair(2, 2));
    EXPECT_EQ(img[2 * 10 + 1 + 4], 0xFFFFFFFFu);
    EXPECT_EQ(img[3 * 10 + 1 + 5], 0xFFFFFFFFu);
    EXPECT_EQ(img[3 * 10 + 1 + 3], 0xFF000000u);
    f.palette[0] = 10;  // a palette change redoes everything
    bands = s.scale(f, area, img.data(), 10, 10, 6, false);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0], std::make_pair(0, 6));
    EXPECT_EQ(img[1], 0xFF0A0000u);
}
