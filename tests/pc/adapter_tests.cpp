/*
 * Checks the adapter model through its ports and memory calls, then reads the results straight
 * from the global vga. The write tests follow one path: a mode set, filled planes, registers
 * programmed by index and data port, a read that loads the latches, and a write that mixes its
 * data with them. That order matters, since the latches hold whatever the last read fetched. Two
 * slower or bulk routes, paced writes and vga_read_write_run, are held to the result of the plain
 * single-byte route. The remaining tests cover read modes, what a mode set clears or keeps, and
 * the default palettes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/machine.h"
#include "pc/pace.h"
#include "tests/support/machine_fixture.h"

using namespace pc;
using testing_support::MachineTest;

namespace {

class AdapterTest : public MachineTest {
public:  // the helpers serve run_write_case too
    // Mode 16 comes after the base set-up, so each test in this fixture starts with the planar
    // layout that fill_planes and the port helpers rely on.
    void SetUp() override {
        MachineTest::SetUp();
        adapter_set_mode(16, false);
    }
    // The index port is written first because the data port acts on whichever register was
    // selected last. The selection stays in the adapter afterwards, so each call selects its
    // register anew.
    static void gc(uint8_t index, uint8_t value) {
        vga_out(0x3CE, index);
        vga_out(0x3CF, value);
    }
    // Bit n of the value lets plane n be written: 0x05 opens planes 0 and 2, and the other two
    // keep their bytes.
    static void map_mask(uint8_t value) {
        vga_out(0x3C4, 2);
        vga_out(0x3C5, value);
    }
    // Stores past the registers and the latches, so the bytes arrive unchanged by any write mode
    // or map mask. The latches still hold their old contents until a read.
    static void fill_planes(uint16_t off, uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3) {
        vga.plane(0, off) = p0;
        vga.plane(1, off) = p1;
        vga.plane(2, off) = p2;
        vga.plane(3, off) = p3;
    }
};

// One row of the write table: the register values, the byte written, and the byte each plane must
// hold afterwards. The registers a row leaves at 0 still count, as run_write_case programs all of
// them.
struct WriteCase {
    const char* what;
    // The low three bits of function_rotate are the rotate count and bits 3-4 the function: 0x08
    // AND, 0x10 OR, 0x18 XOR. In set_reset and enable, bit n belongs to plane n.
    uint8_t mode, function_rotate, set_reset, enable, bit_mask, map, data;
    // Indexed by plane. In the bit mask row, data 0xA5 under mask 0xF0 gives 0xA0, and plane 0
    // adds the low half of its latch 0x0F, hence 0xAF. In the first write mode 3 row, data 0x0F
    // acts as the mask: plane 1 is set there, so 0xF0 becomes 0xFF, while plane 0 is cleared there
    // and 0x0F becomes 0x00.
    uint8_t expect[4];
};

// Latches hold 0x0F, 0xF0, 0x33, 0xCC (loaded by a read of the same byte).
const WriteCase kWriteCases[] = {
    {"wm0 replace", 0, 0x00, 0, 0, 0xFF, 0x0F, 0xA5, {0xA5, 0xA5, 0xA5, 0xA5}},
    {"wm0 bit mask keeps latch", 0, 0x00, 0, 0, 0xF0, 0x0F, 0xA5, {0xAF, 0xA0, 0xA3, 0xAC}},
    {"wm0 map mask", 0, 0x00, 0, 0, 0xFF, 0x05, 0xA5, {0xA5, 0xF0, 0xA5, 0xCC}},
    {"wm0 AND", 0, 0x08, 0, 0, 0xFF, 0x0F, 0x3C, {0x0C, 0x30, 0x30, 0x0C}},
    {"wm0 OR", 0, 0x10, 0, 0, 0xFF, 0x0F, 0x3C, {0x3F, 0xFC, 0x3F, 0xFC}},
    {"wm0 XOR", 0, 0x18, 0, 0, 0xFF, 0x0F, 0x3C, {0x33, 0xCC, 0x0F, 0xF0}},
    {"wm0 rotate 4", 0, 0x04, 0, 0, 0xFF, 0x0F, 0x12, {0x21, 0x21, 0x21, 0x21}},
    {"wm0 set/reset planes 0,2", 0, 0x00, 0x05, 0x0F, 0xFF, 0x0F, 0x00, {0xFF, 0x00, 0xFF, 0x00}},
    {"wm0 enable only plane 1", 0, 0x00, 0x02, 0x02, 0xFF, 0x0F, 0x81, {0x81, 0xFF, 0x81, 0x81}},
    {"wm1 copies latches", 1, 0x00, 0, 0, 0x00, 0x0F, 0x00, {0x0F, 0xF0, 0x33, 0xCC}},
    {"wm2 colour spread", 2, 0x00, 0, 0, 0xFF, 0x0F, 0x09, {0xFF, 0x00, 0x00, 0xFF}},
    {"wm2 with bit mask", 2, 0x00, 0, 0, 0x81, 0x0F, 0x06, {0x0E, 0xF1, 0xB3, 0x4C}},
    {"wm3 set/reset under data mask", 3, 0x00, 0x0A, 0, 0xFF, 0x0F, 0x0F, {0x00, 0xFF, 0x30, 0xCF}},
    {"wm3 bit mask ANDs in", 3, 0x00, 0x0F, 0, 0x3C, 0x0F, 0xF0, {0x3F, 0xF0, 0x33, 0xFC}},
};

}  // namespace

// Mode 16, the planes at offset 100 filled, the case's registers set, then
// a read (the latches) and the case's write at 100.
void run_write_case(const WriteCase& c) {
    // The mode set has to come first: it clears the planes and puts the registers back to their
    // defaults, so it would undo the fill and the settings below. It also keeps one case from
    // leaking into the next.
    adapter_set_mode(16, false);
    AdapterTest::fill_planes(100, 0x0F, 0xF0, 0x33, 0xCC);
    AdapterTest::gc(5, c.mode);
    AdapterTest::gc(3, c.function_rotate);
    AdapterTest::gc(0, c.set_reset);
    AdapterTest::gc(1, c.enable);
    AdapterTest::gc(8, c.bit_mask);
    AdapterTest::map_mask(c.map);
    // Only the side effect counts: the read copies the byte of all four planes into the latches.
    // Without it the write would mix in bytes left by an earlier read.
    vga_read(100);
    vga_write(100, c.data);
}

TEST_F(AdapterTest, WriteModesAndFunctionsAgainstTheLatches) {
    for (const auto& c : kWriteCases) {
        SCOPED_TRACE(c.what);
        run_write_case(c);
        // All four planes are checked, also those the map mask shuts out: with map 0x05, planes 1
        // and 3 must still show their fill, 0xF0 and 0xCC.
        for (int p = 0; p < 4; ++p) EXPECT_EQ(vga.plane(p, 100), c.expect[p]) << "plane " << p;
    }
}

// Paced writes take the general path: the same planes, latches and frame
// buffer as unpaced ones, in every write mode; and pacing off is the fast
// path again.
TEST_F(AdapterTest, PacedWritesDoWhatUnpacedOnesDo) {
    for (const auto& c : kWriteCases) {
        SCOPED_TRACE(c.what);
        uint8_t got[2][4];
        // The unpaced pass runs first and fills got[0], the reference for got[1].
        for (int paced = 0; paced < 2; ++paced) {
            pace_set(paced ? 1000000 : 0);
            adapter_set_mode(16, false);
            // Checked after the mode set, which must not bring the fast path back while pacing is
            // on.
            EXPECT_EQ(vga.plain_write, paced ? 0 : 1);
            run_write_case(c);
            for (int p = 0; p < 4; ++p) got[paced][p] = vga.plane(p, 100);
        }
        // Pacing goes off before the next case, so the state does not carry over between rows.
        pace_set(0);
        for (int p = 0; p < 4; ++p) EXPECT_EQ(got[1][p], got[0][p]) << "plane " << p;
    }
    pace_set(1000000);
    machine_reset();  // kept across a reset, as the host set it
    EXPECT_EQ(vga.paced, 1);
    EXPECT_EQ(vga.plain_write, 0);
    // The linear buffer has its own write call, which must still store the byte while the fast
    // path is off.
    vga_linear_write(5, 9);
    EXPECT_EQ(vga.linear[5], 9);
    pace_set(0);
    EXPECT_EQ(vga.plain_write, 1);
}

TEST_F(AdapterTest, ReadModes) {
    fill_planes(7, 0x0F, 0xF0, 0x33, 0xCC);
    for (uint8_t p = 0; p < 4; ++p) {
        // Register 4 picks the plane that read mode 0 returns. The four fill bytes differ, so a
        // wrong plane would show.
        gc(4, p);
        EXPECT_EQ(vga_read(7), vga.plane(p, 7));
    }
    // Read mode 1: pixels whose colour is 0101b (planes 0 and 2 set, 1 and 3 clear).
    gc(5, 0x08);
    // Register 2 holds the colour to compare with, and register 7 the planes that take part. A
    // result bit is 1 where each of those planes agrees with its colour bit.
    gc(2, 0x05);
    gc(7, 0x0F);
    // The expression works out to 0x03: 0x0F & 0x0F is 0x0F, and 0x33 twice leaves the two lowest
    // bits.
    EXPECT_EQ(vga_read(7), static_cast<uint8_t>(0x0F & ~0xF0 & 0x33 & ~0xCC));
    gc(7, 0x00);  // nothing compared: all match
    EXPECT_EQ(vga_read(7), 0xFF);
    // The colour bit of plane 0 is 1, so the result is that plane's own byte.
    gc(7, 0x01);  // plane 0 only
    EXPECT_EQ(vga_read(7), 0x0F);
}

TEST_F(AdapterTest, ReadLoadsAllFourLatchesWhateverTheReadMode) {
    fill_planes(9, 1, 2, 3, 4);
    // In read mode 1 the returned byte is a comparison, not plane data, yet the latches must still
    // receive the raw plane bytes.
    gc(5, 0x08);
    vga_read(9);
    EXPECT_EQ(vga.latch[0], 1);
    EXPECT_EQ(vga.latch[3], 4);
}

TEST_F(AdapterTest, ModeSetClearsMemoryUnlessBit7) {
    vga.plane(2, 5) = 0x55;
    // Bit 7 is a flag on top of the mode number: 0x90 sets mode 16 and keeps the memory.
    bios_set_mode(0x80 | 16);
    EXPECT_EQ(vga.plane(2, 5), 0x55);
    bios_set_mode(16);
    EXPECT_EQ(vga.plane(2, 5), 0x00);
    // Mode 19 uses the linear buffer, 320 x 200 = 64000 bytes, so 63999 is its last pixel.
    bios_set_mode(19);
    vga.linear[63999] = 9;
    bios_set_mode(0x80 | 19);
    EXPECT_EQ(vga.linear[63999], 9);
    bios_set_mode(3);
    // A cleared text screen is not zero: each cell is a blank followed by attribute 07h.
    EXPECT_EQ(vga.text[0], 0x20);
    EXPECT_EQ(vga.text[1], 0x07);
}

TEST_F(AdapterTest, ModeSetRegistersAndPalette) {
    // The sixteen colours do not map straight through: colour 6 goes to DAC entry 14h, and colours
    // 8-15 go to 38h-3Fh.
    const uint8_t ega[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    bios_set_mode(16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(vga.palette[i], ega[i]);
    EXPECT_EQ(vga.seq[2], 0x0F);
    EXPECT_EQ(vga.gc[3], 0x00);
    EXPECT_EQ(vga.gc[8], 0xFF);
    EXPECT_EQ(vga.gc[5], 0x00);
    // Brown is DAC 14h.
    EXPECT_EQ(vga.dac[0x14][0], 0x2A);
    // Green at half the level of red turns what would be dark yellow into brown.
    EXPECT_EQ(vga.dac[0x14][1], 0x15);
    EXPECT_EQ(vga.dac[0x14][2], 0x00);
    // In mode 19 the palette is the identity, so a pixel value below 16 reaches the DAC entry of
    // the same number.
    bios_set_mode(19);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(vga.palette[i], i);
    EXPECT_EQ(vga.gc[5], 0x40);
}

TEST(AdapterDac, Mode19DefaultTableEntryForEntry) {
    // Each row holds sixteen entries written as RRGGBB in hex. The components are six bits wide,
    // so 3F is full intensity.
    static const char* const rows[16] = {
        "000000 00002A 002A00 002A2A 2A0000 2A002A 2A1500 2A2A2A 151515 15153F 153F15 153F3F 3F1515 3F153F 3F3F15 3F3F3F",
        "000000 050505 080808 0B0B0B 0E0E0E 111111 141414 181818 1C1C1C 202020 242424 282828 2D2D2D 323232 383838 3F3F3F",
        "00003F 10003F 1F003F 2F003F 3F003F 3F002F 3F001F 3F0010 3F0000 3F1000 3F1F00 3F2F00 3F3F00 2F3F00 1F3F00 103F00",
        "003F00 003F10 003F1F 003F2F 003F3F 002F3F 001F3F 00103F 1F1F3F 271F3F 2F1F3F 371F3F 3F1F3F 3F1F37 3F1F2F 3F1F27",
        "3F1F1F 3F271F 3F2F1F 3F371F 3F3F1F 373F1F 2F3F1F 273F1F 1F3F1F 1F3F27 1F3F2F 1F3F37 1F3F3F 1F373F 1F2F3F 1F273F",
        "2D2D3F 312D3F 362D3F 3A2D3F 3F2D3F 3F2D3A 3F2D36 3F2D31 3F2D2D 3F312D 3F362D 3F3A2D 3F3F2D 3A3F2D 363F2D 313F2D",
        "2D3F2D 2D3F31 2D3F36 2D3F3A 2D3F3F 2D3A3F 2D363F 2D313F 00001C 07001C 0E001C 15001C 1C001C 1C0015 1C000E 1C0007",
        "1C0000 1C0700 1C0E00 1C1500 1C1C00 151C00 0E1C00 071C00 001C00 001C07 001C0E 001C15 001C1C 00151C 000E1C 00071C",
        "0E0E1C 110E1C 150E1C 180E1C 1C0E1C 1C0E18 1C0E15 1C0E11 1C0E0E 1C110E 1C150E 1C180E 1C1C0E 181C0E 151C0E 111C0E",
        "0E1C0E 0E1C11 0E1C15 0E1C18 0E1C1C 0E181C 0E151C 0E111C 14141C 16141C 18141C 1A141C 1C141C 1C141A 1C1418 1C1416",
        "1C1414 1C1614 1C1814 1C1A14 1C1C14 1A1C14 181C14 161C14 141C14 141C16 141C18 141C1A 141C1C 141A1C 14181C 14161C",
        "000010 040010 080010 0C0010 100010 10000C 100008 100004 100000 100400 100800 100C00 101000 0C1000 081000 041000",
        "001000 001004 001008 00100C 001010 000C10 000810 000410 080810 0A0810 0C0810 0E0810 100810 10080E 10080C 10080A",
        "100808 100A08 100C08 100E08 101008 0E1008 0C1008 0A1008 081008 08100A 08100C 08100E 081010 080E10 080C10 080A10",
        "0B0B10 0C0B10 0D0B10 0F0B10 100B10 100B0F 100B0D 100B0C 100B0B 100C0B 100D0B 100F0B 10100B 0F100B 0D100B 0C100B",
        "0B100B 0B100C 0B100D 0B100F 0B1010 0B0F10 0B0D10 0B0C10 000000 000000 000000 000000 000000 000000 000000 000000",
    };
    // This test has no fixture, so it resets the machine itself before the mode set loads the
    // table.
    machine_reset();
    bios_set_mode(19);
    for (int r = 0; r < 16; ++r) {
        const std::string row = rows[r];
        for (int i = 0; i < 16; ++i) {
            // An entry takes six digits and a blank, hence the step of 7. In row 0, i = 6 starts
            // at character 42 and reads 2A1500: red 2Ah, green 15h, blue 0.
            const unsigned long rgb = std::strtoul(row.substr(i * 7, 6).c_str(), nullptr, 16);
            const int n = r * 16 + i;
            EXPECT_EQ(vga.dac[n][0], (rgb >> 16) & 0xFF) << "entry " << n;
            EXPECT_EQ(vga.dac[n][1], (rgb >> 8) & 0xFF) << "entry " << n;
            EXPECT_EQ(vga.dac[n][2], rgb & 0xFF) << "entry " << n;
        }
    }
}

// A run of read-then-write pairs leaves memory and latches exactly as the
// pairs one by one, whatever the registers say.
TEST_F(AdapterTest, ARunOfWritesEqualsTheWritesOneByOne) {
    struct Regs {
        uint8_t map_mask, set_reset, enable, rotate_function, mode, bit_mask;
    } cases[] = {
        {0x01, 0, 0, 0x10, 0, 0xFF},  // OR into one plane (the screen image decoder)
        {0x0F, 0, 0, 0x00, 0, 0xFF},  // replace, all planes
        {0x05, 0, 0, 0x08, 0, 0x3C},  // AND, a bit mask
        {0x0A, 0, 0, 0x18, 0, 0xF0},  // XOR
        {0x0F, 0, 0, 0x03, 0, 0xFF},  // rotated
        {0x0F, 0x06, 0x0F, 0x00, 0, 0xFF},  // set/reset
        {0x0F, 0, 0, 0x00, 1, 0xFF},  // write mode 1: the latches
        {0x0F, 0, 0, 0x10, 2, 0x81},  // write mode 2
        {0x0F, 0x09, 0, 0x00, 3, 0xFF},  // write mode 3
    };
    const uint16_t offsets[] = {0, 1000, 65530};
    for (const auto& c : cases)
        for (uint16_t offset : offsets) {
            // The run at 65530 covers 6 bytes and ends on 65535, the last byte of a plane, so it
            // reaches the edge without wrapping.
            const uint32_t count = offset == 65530 ? 6 : 63;
            auto setup = [&] {
                // The same seed before both passes gives identical plane contents, so any
                // difference comes from the writes.
                std::srand(7);
                for (int p = 0; p < 4; ++p)
                    for (int i = 0; i < 65536; ++i) vga.plane(p, i) = static_cast<uint8_t>(std::rand());
                // Both passes also start from equal latches, which matters because the latches are
                // part of the comparison.
                for (auto& l : vga.latch) l = 0x5A;
                vga_out(0x3C4, 2), vga_out(0x3C5, c.map_mask);
                vga_out(0x3CE, 0), vga_out(0x3CF, c.set_reset);
                vga_out(0x3CE, 1), vga_out(0x3CF, c.enable);
                vga_out(0x3CE, 3), vga_out(0x3CF, c.rotate_function);
                vga_out(0x3CE, 5), vga_out(0x3CF, c.mode);
                vga_out(0x3CE, 8), vga_out(0x3CF, c.bit_mask);
            };
            setup();
            for (uint32_t i = 0; i < count; ++i) {
                (void)vga_read(static_cast<uint16_t>(offset + i));
                vga_write(static_cast<uint16_t>(offset + i), 0xC6);
            }
            // The planes are copied out here because the second setup overwrites them.
            std::vector<uint8_t> want(4 * 65536);
            for (int p = 0; p < 4; ++p)
                for (uint32_t o = 0; o < 65536; ++o) want[p * 65536 + o] = vga.plane(p, static_cast<uint16_t>(o));
            const std::vector<uint8_t> want_latch(vga.latch, vga.latch + 4);
            setup();
            vga_read_write_run(offset, count, 0xC6);
            for (int p = 0; p < 4; ++p)
                for (uint32_t o = 0; o < 65536; ++o)
                    ASSERT_EQ(want[p * 65536 + o], vga.plane(p, static_cast<uint16_t>(o)))
                        << "plane " << p << " byte " << o << " mode " << int(c.mode) << " at " << offset;
            // The latches must end up holding the last byte's old contents, as they do after the
            // final single read.
            EXPECT_EQ(std::vector<uint8_t>(vga.latch, vga.latch + 4), want_latch);
        }
}
