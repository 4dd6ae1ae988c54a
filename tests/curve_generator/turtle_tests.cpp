/*
 * Checks the turtle that expands generator strings into line segments, without a screen: drawLine
 * is replaced by a recorder, and the parameters the turtle reads are defined here. A test calls
 * load(), which fills the globals and derives the last three generators, then draw(), which runs
 * generate() and returns the recorded segments. The bracket counter index is shared with the
 * turtle and load() leaves it alone, so tests set it to 0 before they draw.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "curve_generator/morvane.h"

// The segments the turtle hands to drawLine.
using Segment = std::array<int, 4>;
static std::vector<Segment> segments;
// The parameters that main.cpp holds in the program.
int16_t start_x, start_y, start_angle;
float first_line;
// The fifth argument is dropped, so these tests say nothing about its value.
void drawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t) { segments.push_back({x1, y1, x2, y2}); }

namespace {

// One set of turtle parameters. A row may list fewer than eight generators: the remaining pointers
// are then null and load() turns them into empty strings.
struct Curve {
    // Entry 0 is the initiator, entry 2 replaces D, and entry 7 is the one from which generators 8
    // to 10 are derived.
    const char* gens[8];
    float divisor, div2, div3, angle, first_line;
    int16_t start_angle;
};

void load(const Curve& s) {
    // Clears all eleven, the derived ones too, so that nothing of the previous curve is left.
    for (int g = 0; g < 11; ++g) generator[g][0] = '\0';
    for (int g = 0; g < 8; ++g) std::strcpy(generator[g], s.gens[g] ? s.gens[g] : "");
    divisor = s.divisor;
    div2 = s.div2;
    div3 = s.div3;
    angle = s.angle;
    first_line = s.first_line;
    start_angle = s.start_angle;
    // Must come after the strings are in place, since it reads them to build generators 8 to 10
    // and their lengths.
    derive_generators();
    segments.clear();
}

std::vector<Segment> draw(int16_t depth, int16_t x = 0, int16_t y = 0) {
    segments.clear();
    // The turtle divides the length by the divisor before it draws, so the first line is
    // multiplied by it here. With first_line 100 and divisor 2 it gets 200, draws 100 at depth 1
    // and 50 at depth 2.
    generate(0, x, y, 0, start_angle, first_line * divisor, depth);
    return segments;
}

}  // namespace

TEST(Turtle, SmallGeneratorSetsAndTheirSegments) {
    // Angle 0 runs along +y and 90 along +x. In "<D>D" with a third divisor of 4, < cuts 100 to 25
    // and > brings it back to 100, so the segments end at y = 25 and y = 125. In "[{D]D" the ]
    // restores the position but not the length, so both lines are 50 long from the origin.
    struct Case {
        const char* what;
        Curve setup;
        int16_t depth;
        std::vector<Segment> want;
    } cases[] = {
        {"depth 1 draws the initiator", {{"D+D"}, 2, 1, 1, 90, 100, 0}, 1, {{0, 0, 0, 100}, {0, 100, 100, 100}}},
        {"depth 2 of D = D+D", {{"D", "", "D+D"}, 2, 1, 1, 90, 100, 0}, 2, {{0, 0, 0, 50}, {0, 50, 50, 50}}},
        {"d moves without drawing", {{"dD"}, 2, 1, 1, 90, 10, 90}, 1, {{10, 0, 20, 0}}},
        {"every drawing letter but d draws", {{"DLRXYTBtbH"}, 1, 1, 1, 0, 5, 0}, 1,
         {{0, 0, 0, 5}, {0, 5, 0, 10}, {0, 10, 0, 15}, {0, 15, 0, 20}, {0, 20, 0, 25},
          {0, 25, 0, 30}, {0, 30, 0, 35}, {0, 35, 0, 40}, {0, 40, 0, 45}, {0, 45, 0, 50}}},
        {"an empty generator draws nothing", {{"DX", "", "", "", "", ""}, 2, 1, 1, 90, 100, 0}, 2, {}},
        {"H never expands", {{"H", "", "D+D"}, 2, 1, 1, 90, 100, 0}, 3, {{0, 0, 0, 100}}},
        {"{ inside brackets lasts after ]", {{"[{D]D"}, 1, 2, 1, 90, 100, 0}, 1, {{0, 0, 0, 50}, {0, 0, 0, 50}}},
        {"< and > use the third divisor", {{"<D>D"}, 1, 1, 4, 90, 100, 0}, 1, {{0, 0, 0, 25}, {0, 25, 0, 125}}},
        {"unbalanced turns stay after the call", {{"DD", "", "D+"}, 2, 1, 1, 90, 100, 0}, 2,
         {{0, 0, 0, 50}, {0, 50, 50, 50}}},
        {"unknown characters are skipped", {{"D?zq D"}, 1, 1, 1, 90, 10, 0}, 1, {{0, 0, 0, 10}, {0, 10, 0, 20}}},
    };
    for (const auto& c : cases) {
        load(c.setup);
        index = 0;
        EXPECT_EQ(draw(c.depth), c.want) << c.what;
    }
}

TEST(Turtle, DerivedGenerators) {
    load({{"", "", "", "", "", "", "", "T+b-{D"}, 1, 1, 1, 90, 1, 0});
    // Generator 8 is the mirror image of generator 7: + and - change places, and so do T and B, t
    // and b.
    EXPECT_STREQ(generator[8], "B-t+{D");
    // Generator 9 is generator 7 read backwards, with { turned into }; generator 10 does the same
    // to generator 8.
    EXPECT_STREQ(generator[9], "D}-b+T");
    EXPECT_STREQ(generator[10], "D}+t-B");
    load({{"", "", "", "", "", "", "", "[<T]>"}, 1, 1, 1, 90, 1, 0});
    // Reversal swaps < and > as well, but [ and ] keep their own characters, so a derived string
    // can start with a ].
    EXPECT_STREQ(generator[9], "<]T>[");
    EXPECT_EQ(length[10], 5);
}

TEST(Turtle, BracketsNeverLeaveTheStack) {
    // A ']' with nothing saved does nothing; 40 '[' keep counting and the
    // matching ']'s come back to where they started.
    load({{"]]D"}, 1, 1, 1, 90, 10, 0});
    index = 0;
    EXPECT_EQ(draw(1).size(), 1u);
    EXPECT_EQ(index, 0);
    // The inner D moves the turtle to (0,10). Only if the last ] restores the first saved entry
    // does the second D start at the origin again.
    std::string deep = std::string(40, '[') + "D" + std::string(40, ']') + "D";
    load({{deep.c_str()}, 1, 1, 1, 90, 10, 0});
    index = 0;
    const auto s = draw(1);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1], (Segment{0, 0, 0, 10}));  // the outermost entry was restored
    EXPECT_EQ(index, 0);
}

TEST(Turtle, ReversedBracketsOfDerivedGeneratorsAreSafe) {
    load({{"t", "", "", "", "", "", "", "D[+D]D"}, 1, 1, 1, 90, 10, 0});
    index = 0;
    draw(2);  // generator 9 is "D]D+[D": ']' first, '[' last
    EXPECT_GE(index, 0);
    // The leading ] finds nothing saved and the closing [ leaves one entry behind, so 1 is the
    // most that may remain.
    EXPECT_LE(index, 1);
}

TEST(Turtle, FarEndPointsAreHeldWithin16Bits) {
    load({{"D"}, 1, 1, 1, 90, 1e30f, 0});
    auto s = draw(1);
    ASSERT_EQ(s.size(), 1u);
    // The limits are 16383 and -16384. Even their difference, 32767, still fits in an int16_t.
    EXPECT_EQ(s[0], (Segment{0, 0, 0, 16383}));
    load({{"D"}, 1, 1, 1, 90, -1e30f, 0});
    s = draw(1);
    EXPECT_EQ(s[0], (Segment{0, 0, 0, -16384}));
}
