#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "pc/mathlib.h"

namespace {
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
    std::mt19937_64 rng(1);
    std::uniform_real_distribution<double> expo(-300, 300);
    for (int i = 0; i < 200000; ++i) {
        const double x = std::pow(10.0, expo(rng));
        ASSERT_LE(ulps(dos_log(x), std::log(x)), 1) << x;
    }
    for (double x : {1.0, 2.0, 0.5, 1000.0, 1600.0, 1444.0, 1e-310, 1.0000001, 0.9999999})
        EXPECT_LE(ulps(dos_log(x), std::log(x)), 1) << x;
    EXPECT_EQ(dos_log(1.0), 0.0);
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
