// The DOS names: pc/dos.h and the programs' headers may come before any
// standard header; pc/dos_names.h, included last, maps the C names onto
// the machine's in that file only.
#include "distance_renderer/tarsel.h"
#include "graphics_tools/ftools.h"
#include "pc/dos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {
int standard_rand_draw() {
    std::minstd_rand g(1);
    std::vector<int> v{3, 1, 2};
    std::sort(v.begin(), v.end());
    return static_cast<int>(g() % 7) + v[0] + static_cast<int>(std::log(1.0));
}
}  // namespace

#include "pc/dos_names.h"

TEST(DosNames, StandardHeadersAfterTheDosHeadersAndTheMachineNamesLast) {
    EXPECT_EQ(standard_rand_draw(), 48271 % 7 + 1);
    dos_srand(1);
    const int first = rand();  // the machine's generator here
    dos_srand(1);
    EXPECT_EQ(first, dos_rand());
    EXPECT_EQ(first, 346);  // (1 * 0x015A4E35 + 1) >> 16 & 0x7FFF
}
