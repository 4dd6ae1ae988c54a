/*
 * Tests how the emulated screen becomes a PNG, IDX or text file. A test sets a video mode, puts
 * values straight into the adapter's planes, linear memory or text cells, and has write_shot pick
 * the format by the file's extension. The PNG files are read back as palette indexes, so both the
 * pixels and the palette can be checked. MachineTest prepares the machine before each test, and
 * ShotTest adds a folder for the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/shot.h"
#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/console.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/png_read.h"

using namespace pc;
using testing_support::MachineTest;

namespace {
// Binary mode keeps every byte as it is, which the size and chunk checks need.
std::string slurp(const std::string& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

class ShotTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files, and out of each other's remove_all.
        dir = std::filesystem::temp_directory_path() / ("shot_tests_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        MachineTest::TearDown();
    }
    std::string path(const char* name) { return (dir / name).string(); }
    std::filesystem::path dir;
};

TEST_F(ShotTest, Mode16PngIsIndexedWithThePaletteInForce) {
    bios_set_mode(16);
    // In each plane byte the top bit is the leftmost pixel, and plane n adds 1 << n to the colour:
    // planes 0, 1 and 2 give 1 + 2 + 4 = 7.
    vga.plane(0, 0) = 0x80;  // pixel (0,0) colour 1
    vga.plane(1, 0) = 0x80;
    vga.plane(2, 0) = 0x80;  // colour 7
    // Byte 27999 is 349 * 80 + 79, the last one on the screen, and its lowest bit is column 639.
    vga.plane(1, 27999) = 0x01;  // (639,349) colour 2
    vga.palette[7] = 0x3F;
    std::string err;
    ASSERT_TRUE(host::write_shot(path("a.png"), &err)) << err;
    testing_support::IndexedPng png;
    ASSERT_TRUE(testing_support::read_indexed_png(path("a.png"), &png));
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 350);
    EXPECT_EQ(png.colours, 16);
    EXPECT_EQ(png.index[0], 7);
    EXPECT_EQ(png.index[639 + 349 * 640], 2);
    EXPECT_EQ(png.palette[7 * 3], 0xFF);  // register 7 now shows white
    // The default brown has its green at a third of full strength, 0x55, where plain dark yellow
    // would have 0xAA.
    EXPECT_EQ(png.palette[6 * 3 + 1], 0x55);  // brown's green
}

TEST_F(ShotTest, Mode19PngAndOverlay) {
    bios_set_mode(19);
    vga.linear[320 + 5] = 200;
    std::string err;
    ASSERT_TRUE(host::write_shot(path("b.png"), &err));
    testing_support::IndexedPng png;
    ASSERT_TRUE(testing_support::read_indexed_png(path("b.png"), &png));
    EXPECT_EQ(png.width, 320);
    EXPECT_EQ(png.height, 200);
    EXPECT_EQ(png.colours, 256);
    EXPECT_EQ(png.index[325], 200);
    // The third byte of an entry is blue; the 6-bit maximum 3Fh must be widened to the 8-bit
    // maximum FFh.
    EXPECT_EQ(png.palette[0x20 * 3 + 2], 0xFF);  // DAC 20h is blue 3Fh
    // A planar pixel makes the overlay: 640x400, over the picture.
    vga.plane(0, 0) = 0x80;
    vga.plane(1, 0) = 0x80;
    vga.plane(2, 0) = 0x80;
    vga.plane(3, 0) = 0x80;  // overlay (0,0) colour 15
    ASSERT_TRUE(host::write_shot(path("c.png"), &err));
    testing_support::IndexedPng o;
    ASSERT_TRUE(testing_support::read_indexed_png(path("c.png"), &o));
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 400);
    EXPECT_EQ(o.index[0], 15);
    EXPECT_EQ(o.index[1], 0);  // transparent: the picture's colour 0 at (0,0)
    // Picture pixel (5,1) covers columns 10 and 11 of rows 2 and 3 in the larger image.
    EXPECT_EQ(o.index[2 * 640 + 10], 200);  // picture pixel (5,1) doubled
}

TEST_F(ShotTest, TextPngUsesNineBySixteenCellsAndBrightBackgrounds) {
    vga.text[0] = 0xDB;  // full block
    // The low four bits are the foreground, 1, and the high four the background, 15. With blinking
    // off, the top bit counts as part of the background colour.
    vga.text[1] = 0xF1;  // blue on white (blink off)
    std::string err;
    ASSERT_TRUE(host::write_shot(path("t.png"), &err));
    testing_support::IndexedPng png;
    ASSERT_TRUE(testing_support::read_indexed_png(path("t.png"), &png));
    EXPECT_EQ(png.width, 720);
    EXPECT_EQ(png.height, 400);
    EXPECT_EQ(png.index[5 * 720 + 3], 1);
    EXPECT_EQ(png.index[5 * 720 + 8], 1);  // 9th column copies the 8th for C0h-DFh
    EXPECT_EQ(png.index[5 * 720 + 9], 0);  // next cell: black background
}

// pHYs gives the pixel aspect that shows each screen at 4:3.
TEST_F(ShotTest, PngShotsSayHowTheirPixelsAreShaped) {
    struct Case {
        int w, h;
        uint32_t x, y;
    } cases[] = {{320, 200, 6, 5}, {640, 350, 48, 35}, {720, 400, 27, 20}, {640, 400, 6, 5}, {640, 480, 1, 1}};
    for (const auto& c : cases) {
        uint32_t x = 0, y = 0;
        host::pixel_aspect(c.w, c.h, &x, &y);
        EXPECT_EQ(x, c.x) << c.w << "x" << c.h;
        // For 320x200 the check below gives 6 * 4 * 200 = 4800 and 5 * 3 * 320 = 4800.
        EXPECT_EQ(y, c.y) << c.w << "x" << c.h;
        // x / y per unit = (3 * w) / (4 * h): a pixel is w/4 : h/3 of the picture
        EXPECT_EQ(static_cast<uint64_t>(x) * 4 * c.h, static_cast<uint64_t>(y) * 3 * c.w);
    }
    bios_set_mode(19);
    host::set_shot_info([] { return host::ShotInfo{"tarsel", "1.0", "2{Enter}"}; });
    std::string error;
    ASSERT_TRUE(host::write_shot(path("a.png"), &error)) << error;
    // The callback is global to the host, so it is removed again; otherwise later shots in this
    // process would carry these texts too.
    host::set_shot_info(nullptr);
    const std::string bytes = slurp(path("a.png"));
    const size_t phys = bytes.find("pHYs");
    ASSERT_NE(phys, std::string::npos);
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // They are two big-endian 32-bit numbers and the unit byte.
    const std::string want("\0\0\0\x06\0\0\0\x05\0", 9);  // 6 : 5, unit unknown
    EXPECT_EQ(bytes.substr(phys + 4, 9), want);
    EXPECT_NE(bytes.find(std::string("tEXtProgram\0tarsel", 18)), std::string::npos);
    // The literal is split so that \0 and the 2 after it are not read together as one octal
    // escape, \02.
    EXPECT_NE(bytes.find(std::string("tEXtKeys\0" "2{Enter}", 17)), std::string::npos);
    testing_support::IndexedPng png;
    EXPECT_TRUE(testing_support::read_indexed_png(path("a.png"), &png));
    EXPECT_EQ(png.width, 320);
}

TEST_F(ShotTest, IdxLayoutsAndSizes) {
    std::string err;
    ASSERT_TRUE(host::write_shot(path("t.idx"), &err));
    // 80 * 25 cells with two bytes each, character and attribute.
    EXPECT_EQ(slurp(path("t.idx")).size(), 4000u);
    bios_set_mode(16);
    // Byte 80 starts row 1, bit 0x40 is column 1, and plane 3 alone gives colour 8. In the file,
    // that pixel is byte 640 + 1.
    vga.plane(3, 80) = 0x40;  // (1,1) colour 8
    ASSERT_TRUE(host::write_shot(path("g.idx"), &err));
    const std::string g = slurp(path("g.idx"));
    ASSERT_EQ(g.size(), 224000u);
    EXPECT_EQ(g[640 + 1], 8);
    bios_set_mode(19);
    vga.linear[63999] = 77;
    ASSERT_TRUE(host::write_shot(path("l.idx"), &err));
    const std::string l = slurp(path("l.idx"));
    ASSERT_EQ(l.size(), 64000u);
    EXPECT_EQ(static_cast<uint8_t>(l[63999]), 77);
}

TEST_F(ShotTest, TxtHoldsTheCharacters) {
    gotoxy(3, 2);
    cprintf("Hello \x82");
    const std::string t = host::screen_text();
    std::istringstream in(t);
    std::string line0, line1;
    std::getline(in, line0);
    std::getline(in, line1);
    EXPECT_EQ(line0, "");
    // gotoxy counts from 1, so column 3 leaves two spaces in front. Character 82h of the PC
    // character set comes out as the two UTF-8 bytes of é, and the blanks after it are dropped.
    EXPECT_EQ(line1, "  Hello \xc3\xa9");
    // Every one of the 25 rows ends in a line break, empty ones included, so the row number can be
    // told from the line number.
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 25);
    bios_set_mode(16);
    dos_printf("gfx");
    // Text printed in a graphics mode is also available as characters, not only as pixels.
    EXPECT_EQ(host::screen_text().substr(0, 4), "gfx\n");
}

TEST_F(ShotTest, UnwritablePlaceIsReported) {
    std::string err;
    // The folder is not created on demand; the failure comes back as false with the reason in err.
    EXPECT_FALSE(host::write_shot("/nonexistent-dir/x.png", &err));
    EXPECT_NE(err.find("cannot create"), std::string::npos);
}
