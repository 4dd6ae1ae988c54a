// The exact order of port outputs and memory accesses, in a build of the
// model with tracing (PC_TRACE).
#include <gtest/gtest.h>

#include <vector>

#include "graphics_tools/ftools.h"
#include "pc/adapter.h"
#include "pc/machine.h"

using pc::vga;
using pc::VgaTraceEvent;

// Pixel (13,2) lies in byte 161: two rows of 80 bytes, plus 13 / 8 = 1. Since 13 & 7 is 5, its bit
// is 0x80 >> 5 = 0x04, the first mask in the list.
TEST(PlanarTrace, PlotMakesTwelveOutputsOneReadTwoWrites) {
    pc::machine_reset();
    setMode(16);
    pc::VgaTrace recorder;
    vga.trace = &recorder;
    plot(13, 2, 5);
    vga.trace = nullptr;
    const uint16_t off = 2 * 80 + 1;
    // The read fills the latches, so the bits outside the mask survive both writes. The 0x00
    // clears the pixel in all four planes; map mask 5 then lets 0xFF set it in planes 0 and 2
    // only.
    const std::vector<VgaTraceEvent> want = {
        {'o', 0x3CE, 8}, {'o', 0x3CF, 0x04}, {'o', 0x3C4, 2}, {'o', 0x3C5, 0x0F}, {'r', off, 0},
        {'w', off, 0x00}, {'o', 0x3C4, 2}, {'o', 0x3C5, 5}, {'w', off, 0xFF}, {'o', 0x3C4, 2},
        {'o', 0x3C5, 0x0F}, {'o', 0x3CE, 3}, {'o', 0x3CF, 0x00}, {'o', 0x3CE, 8}, {'o', 0x3CF, 0xFF},
    };
    EXPECT_EQ(recorder.list(), want);
}

TEST(PlanarTrace, PlotPointReadsAllFourPlanesBeforeWriting) {
    pc::machine_reset();
    setMode(16);
    plot(0, 0, 9);
    pc::VgaTrace recorder;
    vga.trace = &recorder;
    EXPECT_EQ(plot_point(0, 0, 6), 9);
    vga.trace = nullptr;
    const std::vector<VgaTraceEvent> t = recorder.list();
    // Each plane takes four outputs and one read, 20 events in all; the 15 of the plot itself
    // start at index 20.
    ASSERT_EQ(t.size(), 16u + 4u + 15u);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(t[p * 5 + 0], (VgaTraceEvent{'o', 0x3CE, 4}));
        EXPECT_EQ(t[p * 5 + 1], (VgaTraceEvent{'o', 0x3CF, static_cast<uint16_t>(p)}));
        EXPECT_EQ(t[p * 5 + 2], (VgaTraceEvent{'o', 0x3CE, 5}));
        EXPECT_EQ(t[p * 5 + 3], (VgaTraceEvent{'o', 0x3CF, 0}));
        EXPECT_EQ(t[p * 5 + 4].kind, 'r');
    }
    EXPECT_EQ(t[20], (VgaTraceEvent{'o', 0x3CE, 8}));
}
