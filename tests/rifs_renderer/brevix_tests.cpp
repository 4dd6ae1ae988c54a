#include <gtest/gtest.h>

#include <set>

#include "pc/keyboard.h"
#include "rifs_renderer/brevix.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/png_read.h"
#include "tests/support/run_program.h"

using testing_support::MachineTest;

namespace {
int polls = 0;
int key_at_poll = -1;
void poll_hook() {
    if (++polls == key_at_poll) pc::keyboard_push(0x2D78);
}
}  // namespace

class BrevixTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        setMode(16);
        no_transformations = 8;
        load_transforms();
        cls(1);
        build_p_cum();
        plane_sel = 0;
        polls = 0;
        key_at_poll = -1;
        pc::kbd.poll_hook = poll_hook;
        xscale = yscale = 0;
    }
    static int count_colour(int c) {
        int n = 0;
        for (int yy = 0; yy < 350; ++yy)
            for (int xx = 0; xx < 640; ++xx) n += pc::vga_planar_pixel(xx, yy) == c;
        return n;
    }
};

TEST_F(BrevixTest, CumulativeProbabilitiesTruncate) {
    const int16_t want[8] = {8191, 16383, 24575, 32767, 32767, 32767, 32767, 32767};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(p_cum[n], want[n]) << n;
    EXPECT_EQ(p[4], 0.0f);
}

TEST_F(BrevixTest, MapChoiceAtTheBoundaries) {
    struct Case {
        int16_t value, map;
    } cases[] = {{0, 0}, {8190, 0}, {8191, 1}, {16382, 1}, {16383, 2}, {24574, 2}, {24575, 3}, {32767, 3}};
    for (const auto& c : cases) EXPECT_EQ(choose_map(c.value), c.map) << c.value;
}

TEST_F(BrevixTest, ScalingRuleAndOffsets) {
    // Wide extent: the horizontal scale decides, yscale = xscale / 1.38.
    xmin = -1;
    xmax = 1;
    ymin = -0.5f;
    ymax = 0.5f;
    set_scale();
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(yscale, static_cast<float>(static_cast<double>(static_cast<float>(418.0 / 2.0)) / 1.38));
    EXPECT_EQ(xscale, static_cast<float>(static_cast<double>(yscale) * 1.38));
    EXPECT_EQ(xoffset, 320);
    EXPECT_EQ(yoffset, 175);
    // Tall extent: the vertical one decides.
    xmin = 0;
    xmax = 1;
    ymin = -3;
    ymax = 1;
    set_scale();
    EXPECT_EQ(yscale, static_cast<float>(315.0 / 4.0));
    EXPECT_EQ(xscale, static_cast<float>(static_cast<double>(yscale) * 1.38));
    EXPECT_EQ(xoffset, static_cast<int16_t>(320.0 - 1.0 * static_cast<double>(xscale) / 2.0));
    EXPECT_EQ(yoffset, static_cast<int16_t>(175.0 - (-2.0) * static_cast<double>(yscale) / 2.0));
}

TEST_F(BrevixTest, AZeroExtentCountsAsOneUnit) {
    xmin = xmax = 0;
    ymin = ymax = 0;
    set_scale();
    EXPECT_EQ(xscale, static_cast<float>(static_cast<double>(static_cast<float>(418.0 / 1.38)) * 1.38));
    EXPECT_TRUE(std::isfinite(yscale));
    EXPECT_EQ(xoffset, 320);
}

TEST_F(BrevixTest, BoundsTest) {
    xscale = 1;
    yscale = 1;
    xoffset = 0;
    yoffset = 0;
    struct Case {
        float x, y;
        bool drawn;
        int col, row;
    } cases[] = {{638.9f, 0, true, 638, 349}, {639, 0, false, 0, 0},   {0, 348.5f, true, 0, 1}, {0, 349, false, 0, 0},
                 {-0.5f, -0.5f, true, 0, 349}, {-1, 0, false, 0, 0}, {0, -1, false, 0, 0},     {1e30f, 0, false, 0, 0}};
    for (const auto& c : cases) {
        cls(1);
        x = c.x;
        y = c.y;
        draw_point(14);
        EXPECT_EQ(count_colour(14), c.drawn ? 1 : 0) << c.x << "," << c.y;
        if (c.drawn) {
            EXPECT_EQ(pc::vga_planar_pixel(c.col, c.row), 14);
        }
    }
}

TEST_F(BrevixTest, AKeyWaitingBeforeTheFirstPassDrawsNothing) {
    type("x");
    image_draw(14);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(xscale, 0.0f);
    EXPECT_EQ(count_colour(1), 640 * 350);
}

TEST_F(BrevixTest, AKeyDuringTheSizingPassSetsTheScaleAndDrawsNothing) {
    key_at_poll = 2;
    image_draw(14);
    EXPECT_EQ(flag, 1);
    EXPECT_GT(xscale, 0.0f);
    EXPECT_EQ(count_colour(1), 640 * 350);
    EXPECT_EQ(pc::kbd.count, 1);  // the key is still waiting
}

TEST_F(BrevixTest, HandOverBetweenTheSets) {
    // Map 3 passes to set 1, whose fourth map (7) passes back.
    key_at_poll = 3;
    image_draw(14);
    EXPECT_TRUE(plane_sel == 0 || plane_sel == 1);
    EXPECT_GT(count_colour(14), 0);
}

TEST(BrevixRun, HeadlessPicture) {
    testing_support::ScratchDir dir("brevix");
    const auto r = testing_support::run_program("brevix", {"--headless", "--keys", "{poll 2000}xx", "--shot", "b.png"}, dir.path());
    EXPECT_EQ(r.status, 0);
    testing_support::IndexedPng png;
    ASSERT_TRUE(testing_support::read_indexed_png((dir / "b.png").string(), &png));
    ASSERT_EQ(png.width, 640);
    std::set<int> colours(png.index.begin(), png.index.end());
    EXPECT_EQ(colours, (std::set<int>{1, 14}));
    int minx = 640, maxx = -1;
    for (int yy = 0; yy < 350; ++yy) {
        EXPECT_EQ(png.index[yy * 640 + 639], 1);
        for (int xx = 0; xx < 640; ++xx)
            if (png.index[yy * 640 + xx] == 14) {
                minx = std::min(minx, xx);
                maxx = std::max(maxx, xx);
            }
    }
    for (int xx = 0; xx < 640; ++xx) EXPECT_EQ(png.index[xx], 1);
    // The sampled extent spans 418 columns around column 320.
    EXPECT_NEAR((minx + maxx) / 2.0, 320, 3);
    EXPECT_NEAR(maxx - minx, 418, 6);
    EXPECT_EQ(png.palette[1 * 3 + 2], 0xAA);  // blue
    EXPECT_EQ(png.palette[14 * 3], 0xFF);     // yellow
}

TEST(BrevixRun, EveryRunDrawsTheSamePicture) {
    testing_support::ScratchDir dir("brevix");
    testing_support::run_program("brevix", {"--headless", "--keys", "{poll 50}xx", "--shot", "a.idx"}, dir.path());
    testing_support::run_program("brevix", {"--headless", "--keys", "{poll 50}xx", "--shot", "b.idx"}, dir.path());
    EXPECT_EQ(testing_support::read_file(dir / "a.idx"), testing_support::read_file(dir / "b.idx"));
}
