/*
 * Checks screen clearing, plotting and palette loading by calling the drawing functions and then
 * reading the emulated adapter's memory and colour registers. Each test sets its video mode first,
 * because the mode decides which memory a call reaches. The globals reg and PALETTE are read back
 * as well.
 */
#include <gtest/gtest.h>

#include "graphics_tools/ftools.h"
#include "pc/adapter.h"
#include "tests/support/machine_fixture.h"

using testing_support::MachineTest;

class VideoTest : public MachineTest {};

TEST_F(VideoTest, ClsFillsTheScreenInEveryMode) {
    setMode(19);
    cls(7);
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(pc::vga.linear[i], 7);
    setMode(16);
    cls(1);
    EXPECT_EQ(pc::vga_planar_pixel(0, 0), 1);
    EXPECT_EQ(pc::vga_planar_pixel(639, 349), 1);
    setMode(3);
    cls(0x1E);
    EXPECT_EQ(attr_at(0, 0), 0x1E);
    EXPECT_EQ(attr_at(79, 24), 0x1E);
    // Row 24 (0x18) and column 79 (0x4F), the bottom right corner, as cls leaves it in DX.
    EXPECT_EQ(reg.x.dx, 0x184F);
}

TEST_F(VideoTest, Plot256Offsets) {
    setMode(19);
    // The offset is 199 * 320 + 319 = 63999, and only the low byte of 0x1AB is stored.
    plot256(319, 199, 0x1AB);
    EXPECT_EQ(pc::vga.linear[63999], 0xAB);
    plot256(0, 1, 5);
    EXPECT_EQ(pc::vga.linear[320], 5);
}

TEST_F(VideoTest, PaletteRegisterIsRecordedAndSet) {
    setMode(16);
    setEGApalette(6, 20);
    EXPECT_EQ(PALETTE[6], 20);
    EXPECT_EQ(pc::vga.palette[6], 20);
    setEGApalette(3, 0x3F);
    setMode(16);  // the mode set loads the defaults; PALETTE keeps its own
    EXPECT_EQ(pc::vga.palette[3], 0x03);
    EXPECT_EQ(PALETTE[3], 0x3F);
    // PALETTE outlives a mode set, so entry 3 is put back for tests that run later in the same
    // process.
    setEGApalette(3, 0x03);
}

TEST_F(VideoTest, ColourRegisters) {
    setMode(19);
    setVGAreg(255, 63, 31, 1);
    EXPECT_EQ(pc::vga.dac[255][0], 63);
    EXPECT_EQ(pc::vga.dac[255][1], 31);
    EXPECT_EQ(pc::vga.dac[255][2], 1);
    static unsigned char buffer[768];
    for (int i = 0; i < 768; ++i) buffer[i] = static_cast<unsigned char>((i * 7) & 63);
    setVGApalette(buffer);
    for (int i = 0; i < 256; ++i)
        for (int k = 0; k < 3; ++k) ASSERT_EQ(pc::vga.dac[i][k], ((i * 3 + k) * 7) & 63);
    EXPECT_EQ(reg.x.cx, 256);
}
