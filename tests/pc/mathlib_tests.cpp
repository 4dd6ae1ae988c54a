/*
 * Compares the machine's log, sine and cosine with the C library and then with fixed bit patterns.
 * The first two tests allow a difference of one unit in the last place, over random arguments and
 * chosen ones. The last test allows none, because its results must not depend on the library or on
 * how the code was built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "pc/mathlib.h"

namespace {
// Counts the representable doubles between two values. The bits of a positive double already rise
// with its value when read as an integer. Negative ones run the other way, so they are mirrored
// below zero, which also makes -0.0 and +0.0 equal. For example, 1.0 and the next larger double
// are 1 apart.
int64_t ulps(double a, double b) {
    int64_t ia, ib;
    std::memcpy(&ia, &a, 8);
    std::memcpy(&ib, &b, 8);
    if (ia < 0) ia = INT64_MIN - ia;
    if (ib < 0) ib = INT64_MIN - ib;
    return ia > ib ? ia - ib : ib - ia;
}
}  // namespace

TEST(Mathlib, LogWithinOneUlpOfTheCLibrary) {
    // A fixed seed gives the same arguments on each run, so a failure can be repeated.
    std::mt19937_64 rng(1);
    std::uniform_real_distribution<double> expo(-300, 300);
    for (int i = 0; i < 200000; ++i) {
        // The exponent is drawn evenly, not the value, so tiny and huge arguments get as many
        // trials as those near 1.
        const double x = std::pow(10.0, expo(rng));
        ASSERT_LE(ulps(dos_log(x), std::log(x)), 1) << x;
    }
    // These include 1e-310, which is below the normal range, and values next to 1, where the
    // logarithm is close to zero and relative errors grow.
    for (double x : {1.0, 2.0, 0.5, 1000.0, 1600.0, 1444.0, 1e-310, 1.0000001, 0.9999999})
        EXPECT_LE(ulps(dos_log(x), std::log(x)), 1) << x;
    EXPECT_EQ(dos_log(1.0), 0.0);
    // Zero and negative arguments return infinity and NaN as values.
    EXPECT_TRUE(std::isinf(dos_log(0.0)));
    EXPECT_TRUE(std::isnan(dos_log(-1.0)));
}

TEST(Mathlib, SinCosWithinOneUlpOfTheCLibrary) {
    std::mt19937_64 rng(2);
    std::uniform_real_distribution<double> arg(-2000, 2000);
    for (int i = 0; i < 200000; ++i) {
        const double x = arg(rng);
        ASSERT_LE(ulps(dos_sin(x), std::sin(x)), 1) << x;
        ASSERT_LE(ulps(dos_cos(x), std::cos(x)), 1) << x;
    }
    // Multiples of the turtle's 0.017453292 for whole degrees.
    for (int deg = -7200; deg <= 7200; deg += 15) {
        const double t = deg * 0.017453292;
        EXPECT_LE(ulps(dos_sin(t), std::sin(t)), 1) << deg;
        EXPECT_LE(ulps(dos_cos(t), std::cos(t)), 1) << deg;
    }
    EXPECT_EQ(dos_sin(0.0), 0.0);
    EXPECT_EQ(dos_cos(0.0), 1.0);
}

// The exact results, bit for bit, that every x86-64 build must give: the
// C library may differ in the last place, these may not. A build that
// contracts a*b+c into one fused step, or sums in another order, changes
// some of them (the rows from 0x1.1e76c8b43958p+0 on were picked so: they
// change when fused steps are allowed).
TEST(Mathlib, TheSameBitsOnEveryMachine) {
    // Compares the stored bits, since == would take -0.0 and 0.0 for the same result.
    auto bits = [](double x) {
        uint64_t u;
        std::memcpy(&u, &x, 8);
        return u;
    };
    // Hexadecimal literals give each argument exactly, with no decimal rounding. The first one is
    // subnormal.
    const struct {
        double x;
        uint64_t log;
    } logs[] = {
        {0x0.012688b70e62bp-1022, 0xc0864e69394d9508ull}, {0x1.999999999999ap-4, 0xc0026bb1bbb55515ull},
        {0x1p-1, 0xbfe62e42fefa39efull},                  {0x1.fffffca501acbp-1, 0xbe7ad7f2b1049b9full},
        {0x1.000001ad7f29bp+0, 0x3e7ad7f2847b6492ull},    {0x1p+1, 0x3fe62e42fefa39efull},
        {0x1.8p+1, 0x3ff193ea7aad030aull},                {0x1.4p+3, 0x40026bb1bbb55516ull},
        {0x1.69p+10, 0x401d19c6c5c341a8ull},              {0x1.9p+10, 0x401d82d33b32720dull},
        {0x1.7e43c8800759cp+996, 0x4085963447f87fb5ull},  {0x1.1e76c8b43958p+0, 0x3fbcc8917be216aeull},
        {0x1.e666666666667p+1, 0x3ff55c2a141bd926ull},    {0x1.0c395810624dep+2, 0x3ff6ed51d4ec2c2aull},
        {0x1.3ea7ef9db22dp+2, 0x3ff9af04acc303f6ull},     {0x1.5810624dd2f1ap+2, 0x3ffae93ebe88469dull},
        {0x1.7199999999999p+2, 0x3ffc0e7e2178e7dfull},
    };
    for (const auto& c : logs) EXPECT_EQ(bits(dos_log(c.x)), c.log) << std::hexfloat << c.x;
    // The argument 0x1.921fb4d12d84ap+0 lies about 2.7e-8 below pi/2, so its cosine is that small
    // difference, and an error in reducing the argument would show in many of its bits.
    const struct {
        double x;
        uint64_t sin, cos;
    } trig[] = {
        {0x1.12e0be826d695p-30, 0x3e112e0be826d695ull, 0x3ff0000000000000ull},
        {0x1.999999999999ap-4, 0x3fb98eaecb8bcb2cull, 0x3fefd712f9a817c1ull},
        {0x1p-1, 0x3fdeaee8744b05f0ull, 0x3fec1528065b7d50ull},
        {0x1.921fb323ae5afp-1, 0x3fe6a09e4e6e03c8ull, 0x3fe6a09e7e9073b8ull},
        {0x1p+0, 0x3feaed548f090ceeull, 0x3fe14a280fb5068cull},
        {0x1.921fb4d12d84ap+0, 0x3feffffffffffffdull, 0x3e5cc553391a6262ull},
        {0x1.0c1522a6f3f53p+1, 0x3febb67b03d4b4a6ull, 0xbfdfffffa0c92bcbull},
        {0x1.921fb4d12d84ap+1, 0x3e6cc553391a625full, 0xbfeffffffffffff3ull},
        {-0x1.4p+1, 0xbfe326af0dcfcab0ull, 0xbfe9a2f7ef858b7dull},
        {0x1.4p+3, 0xbfe1689ef5f34f52ull, 0xbfead9ac890c6b1full},
        {0x1.9p+6, 0xbfe03425b78c4db8ull, 0x3feb981dbf665fdfull},
        {0x1.f4p+9, 0x3fea75cc150a206bull, 0x3fe1ff026793f1bcull},
        {0x1.81cd6c8b43958p+13, 0xbfe687d5890974a5ull, 0x3fe6b94c3bbe24b8ull},
        {0x1.e848p+19, 0xbfd6664b2568d867ull, 0x3fedf9df9906d32cull},
        {0x1.214e46d300cc1p+4, 0xbfe63aa500e758daull, 0x3fe704d41dc19dfbull},
        {0x1.eaa59e2b0ap+4, 0xbfe5d2efa03e70cdull, 0x3fe7673e924b5c84ull},
        {0x1.42896e1836829p+5, 0x3fe000022e6df0fcull, 0xbfebb679a5ef610cull},
    };
    for (const auto& c : trig) {
        // Sine and cosine are checked for the same argument, so both are pinned in each quadrant
        // the table reaches.
        EXPECT_EQ(bits(dos_sin(c.x)), c.sin) << std::hexfloat << c.x;
        EXPECT_EQ(bits(dos_cos(c.x)), c.cos) << std::hexfloat << c.x;
    }
}
