/*
 * Checks the pixel routines against the VGA state they work through: plane memory, the map mask in
 * seq[2] and the graphics controller registers in gc. Pixels are set with plot, plot_point or
 * display and read back through read_screen, vga_planar_pixel or the planes. Register contents
 * last from one call to the next, so some tests load the ports by hand first: plot and plot_point
 * must end in a fixed rest state, while display works with the function and bit mask already set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics_tools/ftools.h"
#include "pc/adapter.h"
#include "pc/ports.h"
#include "tests/support/machine_fixture.h"

using pc::vga;
using pc::VgaTraceEvent;
using testing_support::MachineTest;

class PlanarTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        setMode(16);
    }
    // At rest, writes reach all four planes, replace the old data without rotation and affect all
    // eight bits of a byte.
    static void expect_rest_state() {
        EXPECT_EQ(vga.seq[2], 0x0F);
        EXPECT_EQ(vga.gc[3], 0x00);
        EXPECT_EQ(vga.gc[8], 0xFF);
    }
};

TEST_F(PlanarTest, ListedEffects) {
    // plot(x, y, 0) clears the pixel and keeps the byte's other seven.
    for (int x = 0; x < 8; ++x) plot(static_cast<int16_t>(x), 0, static_cast<int16_t>(x + 8));
    plot(3, 0, 0);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pc::vga_planar_pixel(x, 0), x == 3 ? 0 : x + 8);
    // plot(8, 0, 5): bit 7 of byte 1 in planes 0 and 2 only.
    plot(8, 0, 5);
    // Pixel 8 is the leftmost bit of byte 1, and colour 5 is 0101b, hence planes 0 and 2.
    EXPECT_TRUE(read_screen(1, 0) & 0x80);
    EXPECT_TRUE(read_screen(1, 2) & 0x80);
    EXPECT_FALSE(read_screen(1, 1) & 0x80);
    EXPECT_FALSE(read_screen(1, 3) & 0x80);
    // plot_point returns the colour on entry.
    plot(100, 100, 15);
    EXPECT_EQ(plot_point(100, 100, 4), 15);
    EXPECT_EQ(plot_point(100, 100, 4), 4);
    // Edges: mask 01h at column 639, 80h at column 0.
    plot(639, 349, 9);
    // 639 = 79 * 8 + 7 gives the last bit of byte 79. Colour 9 is 1001b, so planes 0 and 3 hold
    // it.
    EXPECT_EQ(vga.plane(0, 349 * 80 + 79), 0x01);
    EXPECT_EQ(vga.plane(3, 349 * 80 + 79), 0x01);
    plot(0, 349, 2);
    EXPECT_EQ(vga.plane(1, 349 * 80), 0x80);
    // A colour above 15 acts as its low four bits.
    plot(50, 50, 0x1A);
    EXPECT_EQ(pc::vga_planar_pixel(50, 50), 0x0A);
}

TEST_F(PlanarTest, DisplayUnderOrChangesOnePlane) {
    vga.plane(2, 300) = 0x0F;
    vga.plane(1, 300) = 0x33;
    outportb(0x3CE, 8);
    outportb(0x3CF, 0xFF);
    outportb(0x3CE, 3);
    // 10h selects OR, so 0Fh already in plane 2 and A5h combine to AFh.
    outportb(0x3CF, 0x10);
    display(300, 2, 0xA5);
    EXPECT_EQ(vga.plane(2, 300), 0xAF);
    EXPECT_EQ(vga.plane(1, 300), 0x33);
    EXPECT_EQ(vga.plane(0, 300), 0x00);
    EXPECT_EQ(vga.seq[2], 0x04);
    EXPECT_EQ(read_screen(300 + 65536, 2), 0xAF);  // only the low 16 bits count
    EXPECT_EQ(vga.gc[4], 2);
    EXPECT_EQ(vga.gc[5], 0);
}

TEST_F(PlanarTest, RestStateAfterPlotAndPlotPointWhateverTheEntryState) {
    for (uint8_t mm : {0x00, 0x03, 0x0F}) {
        for (uint8_t bm : {0x00, 0x81, 0xFF}) {
            outportb(0x3C4, 2);
            outportb(0x3C5, mm);
            outportb(0x3CE, 8);
            outportb(0x3CF, bm);
            plot(20, 20, 3);
            // The mask values set above include 00h, which would block the write if plot relied on
            // what it found.
            expect_rest_state();
            outportb(0x3C4, 2);
            outportb(0x3C5, mm);
            outportb(0x3CE, 8);
            outportb(0x3CF, bm);
            plot_point(21, 20, 6);
            expect_rest_state();
            EXPECT_EQ(vga.gc[4], 3);
            EXPECT_EQ(vga.gc[5], 0);
        }
    }
    EXPECT_EQ(pc::vga_planar_pixel(20, 20), 3);
    EXPECT_EQ(pc::vga_planar_pixel(21, 20), 6);
}

TEST_F(PlanarTest, InMode19ThePrimitivesWriteTheOverlayNotThePicture) {
    setMode(19);
    cls(7);
    plot(10, 10, 15);
    EXPECT_EQ(pc::vga_planar_pixel(10, 10), 15);
    // The 64000 bytes of the 320x200 picture still hold the 7 from cls, since plot went to plane
    // memory.
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(vga.linear[i], 7);
    EXPECT_EQ(plot_point(10, 10, 0), 15);
    setMode(19);
    // Setting the mode again clears the overlay.
    EXPECT_EQ(pc::vga_planar_pixel(10, 10), 0);
}
