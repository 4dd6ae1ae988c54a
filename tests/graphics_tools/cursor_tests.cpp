/*
 * Drives move_cursor with queued key codes and checks what it leaves behind: lit pixels, the
 * cursor position, the coordinate globals and the status text. A test queues its codes with
 * type_codes first and ends them with 0x1C0D, which finishes the call; an empty queue raises NoKey
 * instead. CURSOR_X and CURSOR_Y carry the position into a call and out again, so the fixture and
 * the table loops set them anew. lit_pixels gives the observed pixels and arrow_at the expected
 * ones for the arrow shape.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "graphics_tools/ftools.h"
#include "pc/adapter.h"
#include "pc/bios.h"
#include "tests/support/machine_fixture.h"

using testing_support::MachineTest;

namespace {

using Pixel = std::pair<int, int>;

// The status line is printed on text row 25 (pixel rows 336-349).
bool in_status_line(int x, int y) { return y >= 336 && pc::bios.gfx_chars[24][x / 8] != 0; }

// Stops above row 336 so that status text is not counted as part of the cursor.
std::set<Pixel> lit_pixels() {
    std::set<Pixel> s;
    for (int y = 0; y < 336; ++y)
        for (int x = 0; x < 640; ++x)
            if (pc::vga_planar_pixel(x, y)) s.insert({x, y});
    return s;
}

// Each entry of rows is the first and last lit row of one column, relative to the tip at (x0, y0).
// The spans hold 60 pixels; the two gaps below remove 2 and 4, which leaves the 54 that the tests
// count.
std::set<Pixel> arrow_at(int x0, int y0) {
    const int rows[8][2] = {{0, 10}, {1, 8}, {2, 9}, {3, 9}, {4, 11}, {5, 13}, {6, 13}, {7, 7}};
    std::set<Pixel> s;
    for (int c = 0; c < 8; ++c)
        for (int r = rows[c][0]; r <= rows[c][1]; ++r) {
            if (c == 5 && (r == 8 || r == 9)) continue;
            if (c == 6 && r >= 8 && r <= 11) continue;
            s.insert({x0 + c, y0 + r});
        }
    return s;
}

}  // namespace

class CursorTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        setMode(16);
        // move_cursor leaves its final position in these globals, so without the reset a test
        // would start where the previous one stopped.
        CURSOR_X = 0;
        CURSOR_Y = 0;
        XMin = -2.5;
        XMax = 1.0;
        YMin = -1.25;
        YMax = 1.25;
    }
};

TEST_F(CursorTest, TheThreeShapes) {
    struct Case {
        int16_t type;
        size_t count;
    } cases[] = {{0, 31}, {1, 31}, {2, 54}};
    for (const auto& c : cases) {
        setMode(16);
        CURSOR_X = 100;
        CURSOR_Y = 50;
        // Enter alone ends the call at once, so the cursor stays lit where it was first drawn.
        type_codes({0x1C0D});
        move_cursor(c.type, 15, 0, 0);
        const std::set<Pixel> lit = lit_pixels();
        EXPECT_EQ(lit.size(), c.count) << c.type;
        if (c.type == 0) {
            // Two 16-pixel lines from (100, 50), one to the right and one down, share their
            // corner: 16 + 16 - 1 = 31. Type 1 is the opposite corner, meeting at (115, 65).
            EXPECT_TRUE(lit.count({115, 50}) && lit.count({100, 65}) && !lit.count({101, 51}));
        } else if (c.type == 1) {
            EXPECT_TRUE(lit.count({115, 50}) && lit.count({100, 65}) && lit.count({115, 65}) && !lit.count({100, 50}));
        } else {
            EXPECT_EQ(lit, arrow_at(100, 50));
        }
    }
}

TEST_F(CursorTest, NothingIsPrintedBeforeTheFirstKey) {
    // With no key queued the call breaks off at its first read, which exposes the state just
    // before it: the arrow is drawn and text row 25 is still empty.
    EXPECT_THROW(move_cursor(2, 15, 0, 0), testing_support::NoKey);
    EXPECT_EQ(lit_pixels().size(), 54u);
    for (int c = 0; c < 80; ++c) EXPECT_EQ(pc::bios.gfx_chars[24][c], 0);
}

// Some codes move by one pixel, others by ten. The limits are expected to apply to the position
// before a step, not after it: with a minimum of 20, a ten-pixel step from 21 ends at 11, while 20
// stays put. At the right, 628 + 10 gives 638 but 629 does not move; downwards, single steps stop
// at 335 although a ten-pixel step may reach 338. The last two codes are in no group and change
// nothing.
TEST_F(CursorTest, KeyTableAndLimits) {
    struct Case {
        int16_t x, y, min_col, min_row;
        uint16_t key;
        int16_t want_x, want_y;
    } cases[] = {
        {50, 50, 0, 0, 0x4838, 50, 49}, {50, 50, 0, 0, 0x06FF, 50, 49}, {50, 50, 0, 0, 0x4B34, 49, 50},
        {50, 50, 0, 0, 0x07FF, 49, 50}, {50, 50, 0, 0, 0x4D36, 51, 50}, {50, 50, 0, 0, 0x08FF, 51, 50},
        {50, 50, 0, 0, 0x5032, 50, 51}, {50, 50, 0, 0, 0x09FF, 50, 51}, {50, 50, 0, 0, 0x4800, 50, 40},
        {50, 50, 0, 0, 0x4B00, 40, 50}, {50, 50, 0, 0, 0x4D00, 60, 50}, {50, 50, 0, 0, 0x5000, 50, 60},
        {639, 9, 0, 0, 0x4D36, 639, 9},  {628, 9, 0, 0, 0x4D00, 638, 9},  {629, 9, 0, 0, 0x4D00, 629, 9},
        {9, 328, 0, 0, 0x5000, 9, 338},  {9, 338, 0, 0, 0x5032, 9, 338},  {9, 335, 0, 0, 0x5032, 9, 335},
        {9, 5, 0, 0, 0x4800, 9, -5},     {5, 9, 0, 0, 0x4B00, -5, 9},     {9, 0, 0, 0, 0x4838, 9, 0},
        {9, 0, 0, 0, 0x4800, 9, 0},      {20, 20, 20, 20, 0x4B34, 20, 20}, {21, 21, 20, 20, 0x4B00, 11, 21},
        {50, 50, 0, 0, 0x1E61, 50, 50},  {50, 50, 0, 0, 0x4838 + 1, 50, 50},
    };
    for (const auto& c : cases) {
        setMode(16);
        CURSOR_X = c.x;
        CURSOR_Y = c.y;
        type_codes({c.key, 0x1C0D});
        move_cursor(2, 15, c.min_col, c.min_row);
        EXPECT_EQ(CURSOR_X, c.want_x) << std::hex << c.key << std::dec << " from " << c.x << "," << c.y;
        EXPECT_EQ(CURSOR_Y, c.want_y) << std::hex << c.key << std::dec << " from " << c.x << "," << c.y;
    }
}

TEST_F(CursorTest, PuttingBackRestoresTheScreenExactlyAlsoAtTheEdges) {
    std::mt19937 rng(7);
    for (int16_t type = 0; type < 3; ++type) {
        for (auto [x, y] : {std::pair{300, 100}, {630, 340}, {-5, -5}, {639, 349}, {0, 0}}) {
            setMode(16);
            // A random background makes a wrongly restored pixel show up, which a blank screen
            // could hide. 28000 bytes are 350 rows of 80.
            for (int p = 0; p < 4; ++p)
                for (int i = 0; i < 28000; ++i) pc::vga.plane(p, i) = static_cast<uint8_t>(rng());
            const std::vector<uint8_t> before = planar_screen();
            std::vector<uint8_t> beyond;
            // Offsets from 28000 on lie below the last visible row. Plane 0 is enough to watch
            // because colour 15 has its bit set there.
            for (uint32_t o = 28000; o < 65536; ++o) beyond.push_back(pc::vga.plane(0, static_cast<uint16_t>(o)));
            CURSOR_X = static_cast<int16_t>(x);
            CURSOR_Y = static_cast<int16_t>(y);
            // Move about and away from the start: the screen must be the
            // original plus the cursor at its final place only.
            if (x <= 0)
                type_codes({0x4D36, 0x4B34, 0x5032, 0x4838, 0x4D00, 0x5000, 0x4D00, 0x5000, 0x1E61, 0x1C0D});
            else
                type_codes({0x4D36, 0x4B34, 0x5032, 0x4838, 0x4B00, 0x4800, 0x4B00, 0x4800, 0x1E61, 0x1C0D});
            // Minimums of -20 leave room for the start at (-5, -5), where part of the shape is off
            // the screen.
            move_cursor(type, 15, -20, -20);
            const std::vector<uint8_t> after = planar_screen();
            size_t changed = 0;
            for (size_t i = 0; i < after.size(); ++i)
                if (after[i] != before[i] && !in_status_line(static_cast<int>(i % 640), static_cast<int>(i / 640))) {
                    ++changed;
                    EXPECT_EQ(after[i], 15);
                }
            // An upper bound, since a cursor pixel over a background that was already 15, off the
            // screen or under the status text is not counted.
            EXPECT_LE(changed, type == 2 ? 54u : 31u);
            std::vector<uint8_t> now;
            for (uint32_t o = 28000; o < 65536; ++o) now.push_back(pc::vga.plane(0, static_cast<uint16_t>(o)));
            EXPECT_TRUE(beyond == now) << "wrote outside the screen";
        }
    }
}

TEST_F(CursorTest, CoordinatesAndTheStatusLine) {
    type_codes({0x1C0D});
    move_cursor(0, 15, 0, 0);
    EXPECT_EQ(TXMin, XMin);
    EXPECT_EQ(TYMax, YMax);
    CURSOR_X = 639;
    CURSOR_Y = 349;
    type_codes({0x1C0D});
    move_cursor(2, 15, 0, 0);
    // The scale divides by 639 and 349, so the last column and row map onto the window's own
    // edges.
    EXPECT_DOUBLE_EQ(Pval, XMax);
    EXPECT_DOUBLE_EQ(Qval, YMin);
    CURSOR_X = 100;
    CURSOR_Y = 200;
    type_codes({0x1C0D});
    move_cursor(1, 15, 0, 0);
    // Type 1 reports the point 16 pixels right of and below the cursor, so 100 becomes 116 and 200
    // becomes 216. The comparison is exact and depends on this order of operations.
    EXPECT_EQ(TXMax, (XMax - XMin) / 639.0 * 116 + XMin);
    EXPECT_EQ(TYMin, YMax - (YMax - YMin) / 349.0 * 216);
    std::string line;
    // Cells never written hold 0 and are read as blanks, so the text can be compared as a plain
    // string.
    for (int c = 41; c < 80; ++c) line += static_cast<char>(pc::bios.gfx_chars[24][c] ? pc::bios.gfx_chars[24][c] : ' ');
    EXPECT_EQ(line.substr(0, 37), "  XMax= -1.864632  YMin= -0.297278   ");
}

TEST_F(CursorTest, AnotherTypeDrawsNothingButStillMoves) {
    type_codes({0x4D00, 0x1C0D});
    move_cursor(3, 15, 0, 0);
    // Type 3 matches none of the shapes, yet the key is still handled: one ten-pixel step takes x
    // from 0 to 10.
    EXPECT_TRUE(lit_pixels().empty());
    EXPECT_EQ(CURSOR_X, 10);
}

TEST_F(CursorTest, ASecondCallStartsWhereTheFirstEnded) {
    type_codes({0x4D00, 0x5000, 0x1C0D});
    move_cursor(2, 15, 0, 0);
    type_codes({0x4D00, 0x1C0D});
    move_cursor(2, 15, 0, 0);
    EXPECT_EQ(CURSOR_X, 20);
    EXPECT_EQ(CURSOR_Y, 10);
}
