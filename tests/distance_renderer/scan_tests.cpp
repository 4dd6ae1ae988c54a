/*
 * Checks how the scan turns distance estimates into painted columns, with a stub in place of the
 * estimator. Each test sets stub_distance to a made-up distance for a column and row, calls
 * fractal() and then reads the pixels or the rows that were evaluated. The rectangle makes one
 * pixel one unit high, so an estimate is also its own quotient and the expected colours can be
 * read straight from the stub.
 */
#include <gtest/gtest.h>

#include <vector>

#include "distance_renderer/tarsel.h"
#include "tests/distance_renderer/stub_mdist.h"
#include "tests/support/machine_fixture.h"

using testing_support::MachineTest;

namespace {

// stub_distance outlives a test, and some stubs capture locals of their test by reference, so a
// test must set its own before it calls fractal().
class ScanTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        XMin = 0;
        XMax = 320;
        YMax = 200;
        YMin = 0;  // deltaP = deltaQ = 1
        stub_calls = 0;
        setMode(19);
        // Fills the screen with 7, so that a pixel the scan left alone differs from one painted 0.
        cls(7);
    }
    static int pixel(int c, int r) { return pc::vga.linear[r * 320 + c]; }
};

}  // namespace

// The quotient is cut towards zero and held within 0 to 255: 254.9999 gives 254 and -0.5 gives 0.
// The limit has to act before the conversion, because 1e300 does not fit an integer.
TEST(ScanColour, QuotientsToColours) {
    struct Case {
        double quotient;
        int16_t colour;
    } cases[] = {{0.0, 0}, {0.999, 0}, {1.0, 1}, {254.9999, 254}, {255.0, 255}, {255.9, 255}, {100000.0, 255},
                 {1e300, 255}, {-0.5, 0}, {-1.0, 0}, {-1e300, 0}, {17.7, 17}};
    for (const auto& c : cases) EXPECT_EQ(distance_color(c.quotient), c.colour) << c.quotient;
}

// The run length is cut the same way but held within 1 to 20, so a run goes ahead by at least one
// row even for a negative quotient.
TEST(ScanRuns, QuotientsToRunLengths) {
    struct Case {
        double quotient;
        int16_t end;
    } cases[] = {{0.5, 1}, {0.0, 1}, {-3.0, 1}, {1.0, 1}, {1.99, 1}, {2.0, 2}, {19.95, 19}, {20.0, 20}, {1e300, 20}};
    for (const auto& c : cases) EXPECT_EQ(run_length(c.quotient), c.end) << c.quotient;
}

TEST_F(ScanTest, BelowOnePixelHeightPaintsZeroAndEvaluatesEveryPixel) {
    stub_distance = [](int, int, double) { return 0.999; };
    fractal();
    // An estimate below one pixel height starts no run, so each of the 64000 pixels costs one
    // evaluation.
    EXPECT_EQ(stub_calls, 320L * 200);
    for (int r = 0; r < 200; ++r) ASSERT_EQ(pixel(5, r), 0);
}

TEST_F(ScanTest, AnEstimateOfExactlyDeltaQStartsARunOfTwoRows) {
    // Every estimate is exactly one pixel height: end = 1, two rows per run,
    // the second row painted with distance - deltaD = distance2.
    stub_distance = [](int, int, double) { return 1.0; };
    fractal();
    EXPECT_EQ(stub_calls, 320L * 200);  // two evaluations per two rows
    EXPECT_EQ(pixel(0, 0), 1);
    EXPECT_EQ(pixel(0, 1), 1);
}

TEST_F(ScanTest, RunsOf40And39Point9PixelHeights) {
    std::vector<int> starts;
    stub_distance = [&](int c, int r, double) {
        if (c == 0) starts.push_back(r);
        return c == 0 ? 40.0 : 39.9;
    };
    fractal();
    // Column 0: evaluations at 0 and 20, 21 and 41, ...: runs of 21 rows.
    ASSERT_GE(starts.size(), 4u);
    // A run covers its start, its far end and the rows between: rows 0 to 20 are 21 rows. The next
    // starts at 21 with a new estimate and ends at 41.
    EXPECT_EQ(starts[0], 0);
    EXPECT_EQ(starts[1], 20);
    EXPECT_EQ(starts[2], 21);
    EXPECT_EQ(starts[3], 41);
    for (int r = 0; r < 200; ++r) ASSERT_EQ(pixel(0, r), 40) << r;
    // 39.9 at both ends interpolates to 39.9 on each row and is cut to 39, not rounded to 40.
    for (int r = 0; r < 200; ++r) ASSERT_EQ(pixel(1, r), 39) << r;
}

TEST_F(ScanTest, InterpolationRunsLinearlyBetweenTheTwoEstimates) {
    // Estimates 40 at row 0 and 20 at row 20: the rows fall by 1 each.
    stub_distance = [](int c, int r, double) {
        if (c != 3) return 0.0;
        return r == 0 ? 40.0 : r == 20 ? 20.0 : 0.0;
    };
    fractal();
    // The fall is (40 - 20) / 20 = 1 per row, so row 7 is 33 and row 20 is 20.
    for (int r = 0; r <= 20; ++r) EXPECT_EQ(pixel(3, r), 40 - r) << r;
    EXPECT_EQ(pixel(3, 21), 0);
}

TEST_F(ScanTest, ARunPastTheLastRowStopsAtRow199) {
    std::vector<int> evals;
    stub_distance = [&](int c, int r, double) {
        if (c == 2) evals.push_back(r);
        if (c != 2) return 0.0;
        return r >= 195 ? 50.0 : 0.0;  // run of 20 from row 195
    };
    fractal();
    for (int r = 195; r < 200; ++r) EXPECT_EQ(pixel(2, r), 50 - 0) << r;
    // Guards the size() - 2 below.
    ASSERT_GE(evals.size(), 2u);
    EXPECT_EQ(evals[evals.size() - 2], 195);
    EXPECT_EQ(evals.back(), 215);  // the far end is evaluated below the screen
    EXPECT_EQ(pixel(3, 0), 0);
}

// With the bounds exchanged deltaQ is (0 - 200) / 200 = -1, so 30 becomes a quotient of -30 and
// the colour 0. The test samples the screen with steps of 37 and 13.
TEST_F(ScanTest, NegativeDeltaQPaintsEverythingZero) {
    YMax = 0;
    YMin = 200;
    stub_distance = [](int, int, double) { return 30.0; };
    fractal();
    for (int c = 0; c < 320; c += 37)
        for (int r = 0; r < 200; r += 13) ASSERT_EQ(pixel(c, r), 0);
}

TEST_F(ScanTest, AKeyWaitingEndsTheProgramBeforeAnythingIsPainted) {
    type("x");
    stub_distance = [](int, int, double) { return 0.0; };
    // The end of the program arrives here as an exception, so a fractal() that returns is the
    // failure.
    try {
        fractal();
        FAIL() << "the scan did not end";
    } catch (const pc::ProgramExit& e) {
        EXPECT_EQ(e.status, 0);
    }
    // No evaluation and an untouched 7 show that the keyboard is looked at before the first pixel.
    EXPECT_EQ(stub_calls, 0);
    EXPECT_EQ(pixel(0, 0), 7);
}

TEST_F(ScanTest, PixelGeometry) {
    std::vector<double> ps, qs;
    stub_distance = [&](int c, int r, double qq) {
        // p is the scan's own global, read while it works on this column. The estimate of 0 keeps
        // runs from skipping rows, so column 0 gives all 200 values of q.
        if (r == 0) ps.push_back(p);
        if (c == 0) qs.push_back(qq);
        return 0.0;
    };
    XMin = -2.5;
    XMax = 1.0;
    fractal();
    EXPECT_EQ(ps.front(), -2.5);
    // The last column is 319 steps from XMin, so XMax itself is not reached. The comparison is
    // exact, and another order of the operations could differ in the last bit.
    EXPECT_EQ(ps.back(), 319 * ((1.0 - -2.5) / 320) + -2.5);
    EXPECT_EQ(qs.front(), 200.0);
    EXPECT_EQ(qs.back(), 200.0 - 199 * 1.0);
    EXPECT_EQ(delta, 0.5f);
}
