/*
 * Draws lines on the simulated 640 by 350 planar screen and reads back which pixels are lit.
 * Turtle x maps to column x + 320, and y to row 175 - ((y * 93) >> 7), so y grows upwards and is
 * squeezed. The tests cover this mapping, the stepping in different directions, the bit pattern,
 * the line width and clipping. The fixture selects a solid pattern and width 1, and setMode(16) is
 * called between drawings to start from an empty screen.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "curve_generator/morvane.h"
#include "tests/support/machine_fixture.h"

using testing_support::MachineTest;
using Pixel = std::pair<int, int>;

namespace {
// Lists pixels row by row, not in drawing order.
std::vector<Pixel> lit() {
    std::vector<Pixel> v;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            if (pc::vga_planar_pixel(x, y)) v.push_back({x, y});
    return v;
}
// Turtle coordinates of a pixel column (row 175 is y = 0).
int16_t tx(int column) { return static_cast<int16_t>(column - 320); }
}  // namespace

class LineTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        setMode(16);
        PATTERN = 0xFFFFFFFF;
        LINEWIDTH = 1;
    }
};

TEST_F(LineTest, FrameMapping) {
    // The starting pixel is not drawn: four steps light columns 321 to 324.
    drawLine(0, 0, 4, 0, 15);
    EXPECT_EQ(lit(), (std::vector<Pixel>{{321, 175}, {322, 175}, {323, 175}, {324, 175}}));
    setMode(16);
    drawLine(0, 1, 0, 0, 15);  // y = 1 maps to row 175, y = 0 too: nothing
    EXPECT_TRUE(lit().empty());
    // The shift rounds down, so -93 >> 7 is -1 and the row is 175 + 1.
    drawLine(0, -1, 1, -1, 15);  // y = -1 is row 176
    EXPECT_EQ(lit(), (std::vector<Pixel>{{321, 176}}));
    setMode(16);
    // 242 * 93 = 22506, and shifted by 7 that is 175, which gives row 0.
    drawLine(-320, 242, -319, 242, 15);  // top-left corner: row 0
    EXPECT_EQ(lit(), (std::vector<Pixel>{{1, 0}}));
    setMode(16);
    drawLine(0, 500, 1, 500, 15);  // y = 500 is row -188: off the screen
    EXPECT_TRUE(lit().empty());
}

// Swapping the ends does not give the same pixels: the minor step of the 4 by 1 line comes last in
// both directions.
TEST_F(LineTest, SteppingInEveryOctant) {
    struct Case {
        int x1, r1, x2, r2;  // pixel columns and rows
        std::vector<Pixel> want;
    } cases[] = {
        {0, 0, 4, 1, {{1, 0}, {2, 0}, {3, 0}, {4, 1}}},           // the minor step on the last pixel
        {4, 1, 0, 0, {{3, 1}, {2, 1}, {1, 1}, {0, 0}}},
        {10, 10, 12, 16, {{10, 11}, {10, 12}, {11, 13}, {11, 14}, {11, 15}, {12, 16}}},
        {10, 10, 8, 4, {{10, 9}, {10, 8}, {9, 7}, {9, 6}, {9, 5}, {8, 4}}},
        {10, 10, 13, 7, {{11, 9}, {12, 8}, {13, 7}}},             // 45 degrees: x-major
        {10, 10, 7, 13, {{9, 11}, {8, 12}, {7, 13}}},
        {10, 10, 10, 10, {}},                                     // zero length
        {10, 10, 10, 13, {{10, 11}, {10, 12}, {10, 13}}},
    };
    // The turtle y that maps to a wanted row.
    auto ty = [](int row) {
        // Searches for the y because several can share a row: 0 and 1 both give 175. The smallest
        // match is returned.
        for (int y = -400; y <= 400; ++y)
            if (175 - ((y * 93) >> 7) == row) return static_cast<int16_t>(y);
        return static_cast<int16_t>(0);
    };
    for (const auto& c : cases) {
        setMode(16);
        drawLine(tx(c.x1 + 100), ty(c.r1 + 100), tx(c.x2 + 100), ty(c.r2 + 100), 15);
        std::vector<Pixel> want;
        // Shifted by 100 like the line's ends, away from the screen's corner.
        for (auto [x, y] : c.want) want.push_back({x + 100, y + 100});
        std::set<Pixel> w(want.begin(), want.end()), got;
        for (auto p : lit()) got.insert(p);
        EXPECT_EQ(got, w) << c.x1 << "," << c.r1 << " -> " << c.x2 << "," << c.r2;
    }
}

TEST_F(LineTest, PatternBitsAcrossA40StepLineAndTheNextLine) {
    PATTERN = 0xF0F0F0F0;
    drawLine(0, 0, 40, 0, 15);
    std::set<int> xs;
    for (auto [x, y] : lit()) xs.insert(x);
    for (int s = 1; s <= 40; ++s) {
        // Step 1 uses bit 31, step 32 bit 0, and step 33 bit 31 again.
        const int bit = 31 - ((s - 1) % 32);
        EXPECT_EQ(xs.count(320 + s) == 1, ((PATTERN >> bit) & 1) == 1) << "step " << s;
    }
    setMode(16);
    PATTERN = 0xFFFF0000;
    drawLine(0, 0, 40, 0, 15);
    drawLine(40, 0, 80, 0, 15);  // starts again at bit 31
    xs.clear();
    for (auto [x, y] : lit()) xs.insert(x);
    EXPECT_TRUE(xs.count(321) && xs.count(336) && !xs.count(337) && !xs.count(352) && xs.count(353));
    // Had the pattern carried on from step 40, column 361 would use bit 23 and column 369 would
    // already be dark.
    EXPECT_TRUE(xs.count(361) && xs.count(376) && !xs.count(377));
}

TEST_F(LineTest, WidthRunsAcrossTheMinorAxis) {
    struct Case {
        int16_t width;
        int across;
    } cases[] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}, {4, 5}, {5, 5}};
    for (const auto& c : cases) {
        setMode(16);
        LINEWIDTH = c.width;
        drawLine(0, 0, 10, 0, 15);  // x-major: vertical thickness
        int n = 0;
        for (int y = 160; y < 190; ++y) n += pc::vga_planar_pixel(325, y) != 0;
        EXPECT_EQ(n, c.across) << c.width;
        setMode(16);
        drawLine(0, 0, 0, -20, 15);  // y-major: horizontal thickness
        n = 0;
        for (int x = 310; x < 330; ++x) n += pc::vga_planar_pixel(x, 180) != 0;
        EXPECT_EQ(n, c.across) << c.width;
    }
}

TEST_F(LineTest, PlotClipsWithoutTouchingTheAdapter) {
    // Plants marker values in the map mask and bit mask registers; a plot outside the screen must
    // leave both alone, along with the selected index.
    outportb(0x3C4, 2);
    outportb(0x3C5, 0x05);
    outportb(0x3CE, 8);
    outportb(0x3CF, 0x42);
    for (auto [x, y] : {Pixel{640, 0}, {0, 350}, {-1, 0}, {0, -1}, {-32768, 5}}) {
        plot(static_cast<int16_t>(x), static_cast<int16_t>(y), 15);
        EXPECT_EQ(pc::vga.seq[2], 0x05);
        EXPECT_EQ(pc::vga.gc[8], 0x42);
        EXPECT_EQ(pc::vga.gc_index, 8);
    }
    EXPECT_TRUE(lit().empty());
    plot(639, 349, 15);
    EXPECT_EQ(pc::vga_planar_pixel(639, 349), 15);
    // A visible plot does set the map mask, here to all four planes.
    EXPECT_EQ(pc::vga.seq[2], 0x0F);
    // A line running off the screen draws its visible part only.
    setMode(16);
    // The ends map to columns 620 and 660, so the steps after 639 are clipped.
    drawLine(300, 0, 340, 0, 15);
    EXPECT_EQ(lit().size(), 19u);  // columns 621..639
}
