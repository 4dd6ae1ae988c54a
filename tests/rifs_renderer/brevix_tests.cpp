/*
 * Checks a picture program that draws random points, both through its functions, called directly
 * on an emulated PC, and as a built program run headless. The fixture loads the maps, builds the
 * cumulative table and clears the screen to colour 1; the direct tests then work through shared
 * globals such as xmin, xscale and flag and read globals or pixels back. A poll hook that pushes a
 * key at a chosen poll decides how far image_draw gets. The last two tests look at the screen
 * shots the program saves.
 */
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
// Pushes the X key (scan code 2D, character 78 hex) once, when the count reaches key_at_poll. The
// default of -1 never matches, as polls counts up from 0.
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
        // Loaded afresh for each test, because HandOverBetweenTheSets overwrites maps 4 to 7.
        load_transforms();
        cls(1);
        build_p_cum();
        plane_sel = 0;
        polls = 0;
        key_at_poll = -1;
        pc::hooks.poll = poll_hook;
        // Zero scales let the key tests tell whether image_draw got as far as setting them.
        xscale = yscale = 0;
    }
    static int count_colour(int c) {
        int n = 0;
        for (int yy = 0; yy < 350; ++yy)
            for (int xx = 0; xx < 640; ++xx) n += pc::vga_planar_pixel(xx, yy) == c;
        return n;
    }
};

// The running total is cut, not each quarter: 32767 / 4 = 8191.75 gives 8191, and three quarters,
// 24575.25, give 24575, where 3 * 8191 would be 24573. Entries 4 to 7 add nothing and stay at
// 32767.
TEST_F(BrevixTest, CumulativeProbabilitiesTruncate) {
    const int16_t want[8] = {8191, 16383, 24575, 32767, 32767, 32767, 32767, 32767};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(p_cum[n], want[n]) << n;
    EXPECT_EQ(p[4], 0.0f);
}

// Each limit belongs to the next map: 8190 picks map 0, 8191 picks map 1. The top value 32767 is
// not below the last limit, yet must still give map 3.
TEST_F(BrevixTest, MapChoiceAtTheBoundaries) {
    struct Case {
        int16_t value, map;
    } cases[] = {{0, 0}, {8190, 0}, {8191, 1}, {16382, 1}, {16383, 2}, {24574, 2}, {24575, 3}, {32767, 3}};
    for (const auto& c : cases) EXPECT_EQ(choose_map(c.value), c.map) << c.value;
}

TEST_F(BrevixTest, ScalingRuleAndOffsets) {
    // Values worked out by hand, rounded to single precision.
    // Wide extent 2 x 1: 418 / 2 = 209 across, 209 / 1.38 = 151.449... down
    // (below 315 / 1), and back across 151.44928 * 1.38 = 209.
    xmin = -1;
    xmax = 1;
    ymin = -0.5f;
    ymax = 0.5f;
    set_scale();
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(yscale, 151.44927978515625f);
    EXPECT_EQ(xscale, 209.0f);
    EXPECT_EQ(xoffset, 320);
    EXPECT_EQ(yoffset, 175);
    // Tall extent 1 x 4: 315 / 4 = 78.75 down (below 418 / 1.38 = 302.9),
    // 78.75 * 1.38 = 108.675 across; the middle (0.5, -1) goes to 320 and 175:
    // 320 - 108.675 / 2 = 265.66 and 175 + 78.75 = 253.75, cut to whole pixels.
    xmin = 0;
    xmax = 1;
    ymin = -3;
    ymax = 1;
    set_scale();
    EXPECT_EQ(yscale, 78.75f);
    EXPECT_EQ(xscale, 108.67500305175781f);
    EXPECT_EQ(xoffset, 265);
    EXPECT_EQ(yoffset, 253);
}

// With both extents taken as 1, the width asks for 418 / 1.38 = 302.9 down, which is below 315, so
// the width decides.
TEST_F(BrevixTest, AZeroExtentCountsAsOneUnit) {
    xmin = xmax = 0;
    ymin = ymax = 0;
    set_scale();
    // The inner cast repeats the rounding of yscale to float before it is multiplied by 1.38;
    // without it this exact comparison could miss by the last bit.
    EXPECT_EQ(xscale, static_cast<float>(static_cast<double>(static_cast<float>(418.0 / 1.38)) * 1.38));
    EXPECT_TRUE(std::isfinite(yscale));
    EXPECT_EQ(xoffset, 320);
}

// At scale 1 and offset 0 the column is x cut to a whole number, and the row is 349 less y cut the
// same way: 348.5 lands on row 349 - 348 = 1. Cutting goes toward zero, so -0.5 counts as 0 and is
// drawn, while -1 is not.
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
        // Clears the point of the case before, so that the count is of this case alone.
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
    // Set 1's maps send every point to a place of their own, (10 + k, 0):
    // where the last point lies tells which map drew it.
    for (int m = 4; m < 8; ++m) {
        a[m] = b[m] = c[m] = d[m] = 0;
        e[m] = static_cast<float>(10 + m);
        f[m] = 0;
    }
    // The same random numbers, worked through by the rule: equal quarters
    // of 0..32767 choose maps 0..3 of the set in use; map 3 hands over to
    // set 1, set 1's fourth map (7) hands back.
    uint32_t seed = 1;
    int set = 0, last = -1, to_one = 0, to_zero = 0;
    for (int step = 0; step < 512; ++step) {  // two passes: sizing, drawing
        // Unsigned 32-bit arithmetic wraps as the generator needs. From seed 1 the first step
        // gives 0x015A4E36, whose bits 16 to 30 are 0x015A = 346, below 8191, so map 0.
        seed = seed * 0x015A4E35u + 1u;
        const int v = static_cast<int>((seed >> 16) & 0x7FFF);
        const int map = (v < 8191 ? 0 : v < 16383 ? 1 : v < 24575 ? 2 : 3) + 4 * set;
        if (map == 3) {  // only set 0 has map 3
            set = 1;
            ++to_one;
        }
        if (map == 7) {
            set = 0;
            ++to_zero;
        }
        // The map that placed this point; set already holds for the next step, so after map 3 last
        // is 3 while set is 1.
        last = map;
    }
    // Both hand-overs must occur within the 512 steps, or the comparison below would not exercise
    // them.
    ASSERT_GT(to_one, 0);
    ASSERT_GT(to_zero, 0);
    dos_srand(1);
    // The third poll ends the run after the two passes counted above.
    key_at_poll = 3;
    image_draw(14);
    EXPECT_EQ(plane_sel, set);
    // Set 1's points lie at x = 14 to 17, so an x below 10 shows that a map of set 0 drew the last
    // point.
    if (last >= 4) {
        EXPECT_EQ(x, static_cast<float>(10 + last));
        EXPECT_EQ(y, 0.0f);
    } else {
        EXPECT_LT(x, 10.0f);
    }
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
        // Column 639 and row 0 stay background, matching the limits in BoundsTest.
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
    // The extent comes from a sample of points, so the drawn width is only near 418.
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
