/*
 * Calls the modelled video interrupt 10h with register blocks and checks the effect on the global
 * vga and bios state. Most tests go through the call helper, which loads AX to DX, runs the
 * interrupt and hands back the registers. AH selects the service and AL carries its small
 * argument, so a call such as 0x0010 is itself a mode set. Tests set their mode first, because the
 * same service works on text cells, planes or linear pixels depending on it. The last test feeds
 * in positions outside the screen.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/farptr.h"
#include "tests/support/machine_fixture.h"

using namespace pc;
using testing_support::MachineTest;

// The services read halves of registers that callers set as whole words, so the byte view must
// share storage with the word view in little-endian order.
TEST(RegisterBlock, ByteRegistersOverlayTheirWordRegisterLowByteFirst) {
    REGS r{};
    r.x.ax = 0x1234;
    EXPECT_EQ(r.h.al, 0x34);
    EXPECT_EQ(r.h.ah, 0x12);
    r.h.bh = 0xAB;
    r.h.bl = 0xCD;
    EXPECT_EQ(r.x.bx, 0xABCD);
    r.x.cx = 0x0102;
    EXPECT_EQ(r.h.ch, 0x01);
    EXPECT_EQ(r.h.cl, 0x02);
    r.h.dh = 0x18;
    r.h.dl = 0x4F;
    EXPECT_EQ(r.x.dx, 0x184F);
    // Four 16-bit registers come before si, which puts it at byte 8. These offsets and the total
    // size fix the layout of the block.
    EXPECT_EQ(offsetof(WORDREGS, si), 8u);
    EXPECT_EQ(offsetof(WORDREGS, cflag), 12u);
    EXPECT_EQ(sizeof(REGS), 16u);
}

class BiosTest : public MachineTest {
protected:
    // One block serves as input and output, so a register the service does not change comes back
    // with the caller's value.
    static REGS call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        REGS r{};
        r.x.ax = ax;
        r.x.bx = bx;
        r.x.cx = cx;
        r.x.dx = dx;
        int86(0x10, &r, &r);
        return r;
    }
};

TEST_F(BiosTest, CursorSetAndRead) {
    // DH is the row and DL the column, both from zero: row 10, column 5.
    call(0x0200, 0, 0, 0x0A05);
    const REGS r = call(0x0300);
    EXPECT_EQ(r.h.dh, 0x0A);
    EXPECT_EQ(r.h.dl, 0x05);
}

TEST_F(BiosTest, ScrollUpClearsInEachMode) {
    call(0x0003);
    // A line count of 0 in AL clears the whole window. CX is its top left corner and DX its bottom
    // right, 0x184F being row 24, column 79.
    call(0x0600, 0x1E00, 0x0000, 0x184F);  // attribute 1Eh
    EXPECT_EQ(vga.text[1], 0x1E);
    EXPECT_EQ(vga.text[3999], 0x1E);
    call(0x0013);
    call(0x0600, 0x0700, 0x0000, 0x184F);
    // In graphics modes BH is a pixel colour and not an attribute, so each pixel takes the value
    // 7.
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(vga.linear[i], 7) << i;
    call(0x0010);
    call(0x0600, 0x0500, 0x0000, 0x184F);
    EXPECT_EQ(vga_planar_pixel(0, 0), 5);
    EXPECT_EQ(vga_planar_pixel(639, 349), 5);
    // Mode 16 shows 640 x 350 pixels at eight to a byte, so a plane uses 80 * 350 = 28000 bytes
    // and this is the first one after them.
    EXPECT_EQ(vga.plane(0, 28000), 0);  // beyond the screen: untouched
}

TEST_F(BiosTest, ScrollUpMovesLinesInAWindow) {
    call(0x0003);
    // A cell is two bytes, the character and then its attribute, at (row * 80 + column) * 2.
    vga.text[(3 * 80 + 2) * 2] = 'A';
    call(0x0601, 0x4F00, 0x0201, 0x0305);  // rows 2-3, cols 1-5, one line
    EXPECT_EQ(vga.text[(2 * 80 + 2) * 2], 'A');
    EXPECT_EQ(vga.text[(3 * 80 + 2) * 2], ' ');
    EXPECT_EQ(vga.text[(3 * 80 + 2) * 2 + 1], 0x4F);
    EXPECT_EQ(vga.text[(3 * 80 + 6) * 2 + 1], 0x07);  // outside the window
}

TEST_F(BiosTest, ReadCharacterAndAttribute) {
    call(0x0003);
    vga.text[(4 * 80 + 9) * 2] = 'Q';
    vga.text[(4 * 80 + 9) * 2 + 1] = 0x1E;
    call(0x0200, 0, 0, 0x0409);
    // AH brings back the attribute 1Eh and AL the character, 51h for 'Q'.
    EXPECT_EQ(call(0x0800).x.ax, 0x1E51);
    call(0x0010);
    bios.cursor_row = 2;
    bios.cursor_col = 3;
    // The cursor stays where it is after this write, so the read below looks at the same cell. In
    // a graphics mode the character has to be found again from what was drawn.
    bios_write_char('Z', 14);
    EXPECT_EQ(call(0x0800).h.al, 'Z');
    bios.cursor_col = 4;
    EXPECT_EQ(call(0x0800).h.al, 0);  // a blank cell matches code 0
}

TEST_F(BiosTest, PixelsInMode16GoThroughTheRegistersAndLeaveThemAtRest) {
    call(0x0010);
    // AL is the colour, CX the x and DX the y position: colour 11 at (10, 20).
    call(0x0C0B, 0, 10, 20);
    EXPECT_EQ(vga_planar_pixel(10, 20), 11);
    EXPECT_EQ(call(0x0D00, 0, 10, 20).h.al, 11);
    // Bit 7 of the colour asks for XOR and is not part of the value: 11 ^ 3 = 8.
    call(0x0C83, 0, 10, 20);  // XOR 3
    EXPECT_EQ(vga_planar_pixel(10, 20), 8);
    // All planes open, set/reset off, plain replace and a full bit mask: a program that writes to
    // the planes directly after this service counts on these values.
    EXPECT_EQ(vga.seq[2], 0x0F);
    EXPECT_EQ(vga.gc[1], 0x00);
    EXPECT_EQ(vga.gc[3], 0x00);
    EXPECT_EQ(vga.gc[8], 0xFF);
}

TEST_F(BiosTest, PixelsInMode19) {
    call(0x0013);
    // With 256 colours bit 7 belongs to the colour, so C8h is stored whole. The position is 199 *
    // 320 + 319 = 63999, the last pixel.
    call(0x0CC8, 0, 319, 199);
    EXPECT_EQ(vga.linear[63999], 0xC8);
    EXPECT_EQ(call(0x0D00, 0, 319, 199).h.al, 0xC8);
}

TEST_F(BiosTest, PaletteAndDacServices) {
    call(0x0010);
    // BL is the palette register and BH its new value.
    call(0x1000, 0x3F06);  // register 6 := 3Fh
    EXPECT_EQ(vga.palette[6], 0x3F);
    REGS r{};
    r.x.ax = 0x1010;
    // BX is the DAC entry, and the colour comes in DH for red, CH for green and CL for blue.
    r.x.bx = 200;
    r.h.dh = 1;
    r.h.ch = 2;
    r.h.cl = 3;
    int86(0x10, &r, &r);
    EXPECT_EQ(vga.dac[200][0], 1);
    EXPECT_EQ(vga.dac[200][2], 3);
}

TEST_F(BiosTest, DacBlockReachesTheCallersBufferThroughAFarPointer) {
    static unsigned char buffer[768];
    // The values stay below 64, the range of a six-bit DAC component.
    for (int i = 0; i < 768; ++i) buffer[i] = static_cast<unsigned char>(i % 64);
    REGS r{};
    SREGS s{};
    // The segment registers are filled in first, and then only ES is replaced to point at the
    // buffer.
    segread(&s);
    r.x.ax = 0x1012;
    r.x.bx = 0;
    r.x.cx = 256;
    s.es = FP_SEG(buffer);
    r.x.dx = FP_OFF(buffer);
    int86x(0x10, &r, &r, &s);
    for (int i = 0; i < 256; ++i)
        for (int k = 0; k < 3; ++k) ASSERT_EQ(vga.dac[i][k], (i * 3 + k) % 64);
    // A segment that names no buffer does nothing.
    vga.dac[0][0] = 9;
    s.es = kProgramSegment;
    int86x(0x10, &r, &r, &s);
    EXPECT_EQ(vga.dac[0][0], 9);
}

TEST_F(BiosTest, TeletypeKeepsAttributesWrapsAndScrollsTheWholeScreen) {
    call(0x0003);
    vga.text[1] = 0x4E;
    bios_tty('X');
    EXPECT_EQ(vga.text[0], 'X');
    EXPECT_EQ(vga.text[1], 0x4E);
    bios.cursor_row = 24;
    bios.cursor_col = 79;
    vga.text[(24 * 80 + 79) * 2 + 1] = 0x17;
    // The mark on row 1 has to turn up on row 0, which shows that the whole screen moved up by one
    // line.
    vga.text[(1 * 80) * 2] = 'L';
    bios_tty('Y');  // last cell: wraps and scrolls
    EXPECT_EQ(bios.cursor_row, 24);
    EXPECT_EQ(bios.cursor_col, 0);
    EXPECT_EQ(vga.text[0], 'L');
    EXPECT_EQ(vga.text[(23 * 80 + 79) * 2], 'Y');
    EXPECT_EQ(vga.text[(24 * 80) * 2 + 1], 0x17);  // new line takes the attribute at the cursor
}

TEST_F(BiosTest, UnknownServicesDoNothing) {
    call(0x0003);
    static Adapter before;
    before = vga;
    // AX comes back as it was sent, which is how a caller can tell that no service answered.
    const REGS r = call(0x4F02, 0x0101);
    EXPECT_EQ(r.x.ax, 0x4F02);
    EXPECT_EQ(vga.mode, before.mode);
    call(0x0007);  // an unsupported mode is ignored
    EXPECT_EQ(vga.mode, 3);
}

// Positions and windows from the caller that lie outside the screen: no
// service may write outside the memory it models (the sanitizer build
// reports an index past the text buffer), and the colour registers that
// follow the text buffer stay as they were.
TEST_F(BiosTest, OutOfRangePositionsStayInsideTheScreen) {
    struct Case {
        const char* what;
        uint8_t mode;
        // The calls run in order: usually one places the cursor outside the screen and the next
        // uses that position.
        std::vector<REGS> calls;
    };
    auto R = [](uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
        REGS r{};
        r.x.ax = ax;
        r.x.bx = bx;
        r.x.cx = cx;
        r.x.dx = dx;
        return r;
    };
    const Case cases[] = {
        {"teletype after row 60", 0x03, {R(0x0200, 0, 0, 0x3C00), R(0x0E41, 0x0007, 0, 0)}},
        {"teletype after row 255 col 255", 0x03, {R(0x0200, 0, 0, 0xFFFF), R(0x0E41, 0x0007, 0, 0)}},
        {"write char x2000 from col 200", 0x03, {R(0x0200, 0, 0, 0x18C8), R(0x0941, 0x001E, 2000, 0)}},
        {"read char at row 200", 0x03, {R(0x0200, 0, 0, 0xC800), R(0x0800, 0, 0, 0)}},
        {"scroll window past the screen", 0x03, {R(0x0601, 0x1E00, 0x1850, 0xFFFF)}},
        {"scroll window upside down", 0x03, {R(0x0603, 0x1E00, 0x1818, 0x0000)}},
        {"teletype in mode 19 at col 79", 0x13, {R(0x0200, 0, 0, 0x184F), R(0x0E41, 0x000F, 0, 0)}},
        {"write char in mode 16 row 90", 0x10, {R(0x0200, 0, 0, 0x5A5A), R(0x0941, 0x000F, 3, 0)}},
        {"pixels beyond mode 16", 0x10, {R(0x0C0F, 0, 640, 0), R(0x0C0F, 0, 0, 350), R(0x0C0F, 0, 0xFFFF, 0xFFFF), R(0x0D00, 0, 0xFFFF, 0xFFFF)}},
        {"pixels beyond mode 19", 0x13, {R(0x0C0F, 0, 320, 0), R(0x0C0F, 0, 0, 200), R(0x0D00, 0, 0xFFFF, 0xFFFF)}},
        {"scroll in mode 19 past 40 columns", 0x13, {R(0x0600, 0x0400, 0x0000, 0x18FF)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode fits in AL and leaves AH at 0, which makes this call a mode set.
        call(c.mode);
        static uint8_t palette[sizeof vga.palette], dac[sizeof vga.dac];
        // Saved after the mode set, since that loads the palette and the DAC itself.
        std::memcpy(palette, vga.palette, sizeof palette);
        std::memcpy(dac, vga.dac, sizeof dac);
        // Each block is copied because int86 writes its results into it and the table is const.
        for (REGS r : c.calls) int86(0x10, &r, &r);
        // The row and column limits come from the current mode, as the cases mix text and graphics
        // modes.
        EXPECT_LT(bios.cursor_row, bios_rows());
        EXPECT_LT(bios.cursor_col, bios_columns());
        EXPECT_EQ(std::memcmp(palette, vga.palette, sizeof palette), 0);
        EXPECT_EQ(std::memcmp(dac, vga.dac, sizeof dac), 0);
        const REGS r = call(0x0300);
        EXPECT_LT(r.h.dh, bios_rows());
        EXPECT_LT(r.h.dl, bios_columns());
    }
    // A cursor set past the screen lands on its last row and column.
    call(0x0003);
    // Row 3Ch is 60 and column 64h is 100. Each is cut to its own limit, giving 24 and 79.
    call(0x0200, 0, 0, 0x3C64);
    const REGS r = call(0x0300);
    EXPECT_EQ(r.h.dh, 24);
    EXPECT_EQ(r.h.dl, 79);
}
