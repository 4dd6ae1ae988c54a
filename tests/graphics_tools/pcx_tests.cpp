/*
 * Checks the way from screen and globals to a PCX file and back: row coding, palette conversion,
 * saving, and the two restores. The files have a 128-byte header, run-length coded rows in four
 * planes, and a 151-byte trailer that begins with the byte 12. restore_screen brings back the
 * picture and the window coordinates, restore_parameters the values in the trailer; both return 0
 * on failure and explain it in pcx_message. The tests work on shared globals, so the fixture sets
 * the parameters before each test and puts the palette back after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "graphics_tools/ftools.h"
#include "graphics_tools/pcx.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/run_program.h"

using testing_support::MachineTest;
using testing_support::read_file;
using testing_support::ScratchDir;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes encode(const Bytes& row) {
    // A lone byte of C0h or above takes two bytes, so twice the row length is the worst case. The
    // result is then cut to the length encode_row returns.
    Bytes out(row.size() * 2 + 2);
    out.resize(encode_row(row.data(), row.size(), out.data()));
    return out;
}

void random_screen(unsigned seed) {
    std::mt19937 rng(seed);
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 28000; ++i) {
            // runs and noise, so both kinds of code appear
            pc::vga.plane(p, i) = (i / 37) % 3 == 0 ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>((i / 97) * 41);
        }
}

// A header for a window, with the coordinates as given.
Bytes header(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // Bytes 66 and 67, where save_screen puts the width of a row in bytes, stay zero here, so
    // restoring these files must not depend on them.
    Bytes h(128, 0);
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = 1;
    // Stores 16 bits low byte first: 640 becomes 80h 02h, and -1 becomes FFh FFh.
    auto put = [&](int at, int16_t v) {
        h[at] = static_cast<uint8_t>(v & 0xFF);
        h[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    };
    put(4, x1);
    put(6, y1);
    put(8, x2);
    put(10, y2);
    put(12, 640);
    put(14, 350);
    // Sixteen RGB triples fill bytes 16 to 63.
    for (int i = 0; i < 16; ++i) ega_to_rgb(static_cast<uint8_t>(i), &h[16 + 3 * i]);
    h[65] = 4;
    return h;
}

}  // namespace

// A run is coded as C0h plus its length, at most 63, followed by the value. So 100 zeros become 63
// (FFh) and 37 (E5h). A single byte of C0h or above would read as a count and needs a run of one.
TEST(PcxCode, RowEncoderTable) {
    struct Case {
        const char* what;
        Bytes row, code;
    } cases[] = {
        {"100 zero bytes", Bytes(100, 0), {0xFF, 0x00, 0xE5, 0x00}},
        {"a lone byte below C0h", {0xBF}, {0xBF}},
        {"a lone byte of C0h and above", {0xC5}, {0xC1, 0xC5}},
        {"a pair", {0xC5, 0xC5}, {0xC2, 0xC5}},
        {"a pair below C0h", {0x12, 0x12}, {0xC2, 0x12}},
        {"63 and one more", Bytes(64, 7), {0xFF, 0x07, 0x07}},
        {"mixed", {1, 2, 2, 0xC0, 3}, {0x01, 0xC2, 0x02, 0xC1, 0xC0, 0x03}},
    };
    for (const auto& c : cases) EXPECT_EQ(encode(c.row), c.code) << c.what;
}

TEST(PcxCode, PaletteConversionBothWaysForAll64) {
    for (int v = 0; v < 64; ++v) {
        uint8_t rgb[3];
        ega_to_rgb(static_cast<uint8_t>(v), rgb);
        // Two bits make up a channel, one worth 170 and the other 85, which gives these four
        // levels. 14h, for instance, has the strong red bit and the weak green bit: 170, 85, 0.
        for (uint8_t x : rgb) EXPECT_TRUE(x == 0 || x == 85 || x == 170 || x == 255);
        EXPECT_EQ(rgb_to_ega(rgb), v);
    }
    struct Case {
        uint8_t v, r, g, b;
    } cases[] = {{0x14, 170, 85, 0}, {0x38, 85, 85, 85}, {0x3F, 255, 255, 255}, {0x07, 170, 170, 170}};
    for (const auto& c : cases) {
        uint8_t rgb[3];
        ega_to_rgb(c.v, rgb);
        EXPECT_EQ(rgb[0], c.r);
        EXPECT_EQ(rgb[1], c.g);
        EXPECT_EQ(rgb[2], c.b);
    }
    // Levels are rounded down, not to the nearest: 254 counts as 170, so the grey comes back as
    // 07h instead of 3Fh.
    const uint8_t grey254[3] = {254, 254, 254};
    EXPECT_EQ(rgb_to_ega(grey254), 0x07);
}

class PcxTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        // A fault left switched on by an earlier test would make the saves here fail.
        pc::file_faults_reset();
        setMode(16);
        XMax = 1.5;
        XMin = -2.5;
        YMax = 1.25;
        YMin = -1.25;
        Pval = 0.25;
        Qval = -0.125;
        a = 1;
        b = 2;
        c = 3;
        d = 4;
        e = 5;
        f = 6;
        // Gives the entries distinct values from -20 to 24, so a shifted, swapped or unsigned
        // field shows up.
        for (int i = 0; i < 15; ++i)
            for (int j = 0; j < 3; ++j) colors[i][j] = static_cast<int16_t>(i * 3 + j - 20);
        max_iterations = 64;
        color_option = -32768;
        start_x = 0.5;
        start_y = -1000;
    }
    void TearDown() override {
        pc::file_faults_reset();
        // The palette outlives a test, so its usual values are written back: 0-7 as they are
        // except 6, which is 14h, and 8-15 as 38h-3Fh.
        for (int i = 0; i < 16; ++i) setEGApalette(static_cast<int16_t>(i), static_cast<int16_t>(i < 8 ? (i == 6 ? 0x14 : i) : 0x30 + i));
        MachineTest::TearDown();
    }
    static Bytes bytes(const char* name) {
        const std::string s = read_file(name);
        return Bytes(s.begin(), s.end());
    }
    static void write(const char* name, const Bytes& data) {
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    // As a member it is built before SetUp runs and removed after TearDown.
    testing_support::InScratchDir dir{"pcx"};
};

TEST_F(PcxTest, FullScreenRoundTrip) {
    random_screen(1);
    // A value unlike the usual 3, so the later checks prove that the palette comes from the file.
    setEGApalette(3, 0x2A);
    const auto before = planar_screen();
    char name[16] = "shotxx00.pcx";
    // y2 is exclusive: 350 saves rows 0 to 349.
    save_screen(0, 0, 639, 350, name);
    EXPECT_STREQ(name, "shotxx00.pcx");
    EXPECT_EQ(pc::speaker.frequency_hz, 0u);
    const Bytes file = bytes(name);
    ASSERT_GT(file.size(), 279u);
    EXPECT_EQ(file[66] | (file[67] << 8), 80);
    EXPECT_EQ(file[file.size() - 151], 12);
    EXPECT_EQ(pc::vga.seq[2], 0x0F);  // the write registers are unchanged
    EXPECT_EQ(pc::vga.gc[4], 3);      // read map left at the last plane read
    // Restore into a changed state.
    XMax = XMin = YMax = YMin = Pval = Qval = 0;
    a = b = c = d = e = f = 0;
    std::memset(colors, 0, sizeof colors);
    max_iterations = color_option = 0;
    start_x = start_y = 0;
    setEGApalette(3, 0x03);
    // Leaving graphics mode first shows that restore_screen selects mode 16 by itself.
    setMode(3);
    EXPECT_EQ(restore_screen(name), 639);
    EXPECT_EQ(pc::vga.mode, 16);
    EXPECT_EQ(planar_screen(), before);
    EXPECT_EQ(PALETTE[3], 0x2A);
    EXPECT_EQ(pc::vga.palette[3], 0x2A);
    EXPECT_EQ(XMax, 1.5);
    EXPECT_EQ(Qval, -0.125);
    // Plane 3 is written last, and its map mask bit (08h) stays set.
    EXPECT_EQ(pc::vga.seq[2], 0x08);
    EXPECT_EQ(pc::vga.gc[3], 0x00);
    EXPECT_EQ(pc::vga.gc[8], 0xFF);
    EXPECT_EQ(a, 0);  // the trailer is not read by restore_screen
    EXPECT_EQ(restore_parameters(name), 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(f, 6);
    EXPECT_EQ(colors[14][2], 14 * 3 + 2 - 20);
    EXPECT_EQ(max_iterations, 64);
    EXPECT_EQ(color_option, -32768);
    EXPECT_EQ(start_x, 0.5);
    EXPECT_EQ(start_y, -1000);
}

TEST_F(PcxTest, WindowsAndTheirRows) {
    random_screen(2);
    const auto before = planar_screen();
    char name[16] = "windxx00.pcx";
    // Columns are widened to whole bytes: 3 / 8 = 0 and 12 / 8 = 1, so two bytes per row, or
    // pixels 0 to 15, are stored.
    save_screen(3, 10, 12, 20, name);  // byte columns 0 and 1, rows 10..19
    const Bytes file = bytes(name);
    EXPECT_EQ(file[66], 2);
    EXPECT_EQ(restore_screen(name), 12);
    const auto after = planar_screen();
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool inside = y >= 10 && y < 20 && x < 16;
            ASSERT_EQ(after[y * 640 + x], inside ? before[y * 640 + x] : 0) << x << "," << y;
        }
    // y1 equal to y2: header and trailer only.
    char empty[16] = "emptxx00.pcx";
    save_screen(0, 5, 639, 5, empty);
    // 128 header bytes and 151 trailer bytes, with no image between them.
    EXPECT_EQ(bytes(empty).size(), 279u);
    EXPECT_EQ(restore_screen(empty), 639);
    EXPECT_EQ(restore_parameters(empty), 1);
    // x2 = 0 restores and returns 0, like a failure.
    char zero[16] = "zeroxx00.pcx";
    save_screen(0, 0, 0, 2, zero);
    EXPECT_EQ(restore_screen(zero), 0);
    // The return value is x2, so here it can't tell success from failure; the empty message does.
    EXPECT_STREQ(pcx_message, "");
}

TEST_F(PcxTest, ARunCrossesFromPlane0IntoPlane1) {
    // Row 0, one byte column: plane 0 and plane 1 bytes equal form one run.
    Bytes file = header(0, 0, 7, 1);
    // C2h 5Ah repeats 5Ah twice. The row is one byte wide in each plane, so the second copy
    // belongs to plane 1, and the two zeros fill planes 2 and 3.
    for (uint8_t v : {0xC2, 0x5A, 0x00, 0x00}) file.push_back(v);
    file.resize(file.size() + 151, 0);
    file[file.size() - 151] = 12;
    write("cross.pcx", file);
    EXPECT_EQ(restore_screen("cross.pcx"), 7);
    EXPECT_EQ(pc::vga.plane(0, 0), 0x5A);
    EXPECT_EQ(pc::vga.plane(1, 0), 0x5A);
    EXPECT_EQ(pc::vga.plane(2, 0), 0x00);
}

TEST_F(PcxTest, NumberedSearch) {
    for (const char* n : {"scrnxx00.pcx", "scrnxx01.pcx", "scrnxx02.pcx", "scrnxx03.pcx"}) write(n, {1});
    // The buffer must be writable, because save_screen puts the number it chose back into the
    // name.
    char name[16] = "scrnxx00.pcx";
    save_screen(0, 0, 639, 1, name);
    EXPECT_STREQ(name, "scrnxx04.pcx");
    EXPECT_EQ(bytes("scrnxx00.pcx"), Bytes{1});
    write("ninexx09.pcx", {1});
    char nine[16] = "ninexx09.pcx";
    save_screen(0, 0, 639, 1, nine);
    // The count carries into the tens digit: 09 is taken, so 10 follows.
    EXPECT_STREQ(nine, "ninexx10.pcx");
    char n2[20];
    for (int i = 0; i < 100; ++i) {
        std::snprintf(n2, sizeof n2, "fullxx%02d.pcx", i);
        write(n2, {1});
    }
    char full[16] = "fullxx00.pcx";
    save_screen(0, 0, 639, 1, full);
    EXPECT_STREQ(pcx_message, "\nNo free name: all 100 names taken.\n");
    // The counter stays on the last name, and the next save says the same.
    EXPECT_STREQ(full, "fullxx99.pcx");
    save_screen(0, 0, 639, 1, full);
    EXPECT_STREQ(full, "fullxx99.pcx");
    EXPECT_STREQ(pcx_message, "\nNo free name: all 100 names taken.\n");
    // The one-byte placeholder is intact, so a full series overwrites nothing.
    EXPECT_EQ(bytes("fullxx99.pcx"), Bytes{1});
    // A name without digits at characters 6 and 7 is not numbered or written.
    char bad[16] = "ab.pcx";
    save_screen(0, 0, 639, 1, bad);
    EXPECT_STREQ(bad, "ab.pcx");
    EXPECT_FALSE(std::filesystem::exists("ab.pcx"));
    EXPECT_STREQ(pcx_message, "\nCan't number ab.pcx.\n");
    EXPECT_EQ(pc::speaker.frequency_hz, 0u);
}

TEST_F(PcxTest, FailuresAndTheirMessages) {
    EXPECT_EQ(restore_screen("absent.pcx"), 0);
    EXPECT_STREQ(pcx_message, "\nCan't find absent.pcx.\n");
    EXPECT_EQ(restore_parameters("absent.pcx"), 0);
    EXPECT_STREQ(pcx_message, "\nCan't find absent.pcx.\n");
    write("text.pcx", {'h', 'e', 'l', 'l', 'o'});
    setMode(3);
    EXPECT_EQ(restore_screen("text.pcx"), 0);
    EXPECT_STREQ(pcx_message, "\ntext.pcx is not a valid ZSoft file.\n");
    // The signature is checked before the mode is changed, so a rejected file leaves the current
    // screen in place.
    EXPECT_EQ(pc::vga.mode, 3);  // untouched
    EXPECT_EQ(restore_parameters("text.pcx"), 0);
    EXPECT_STREQ(pcx_message, "\ntext.pcx is not a valid ZSoft file.\n");
    Bytes other = header(0, 0, 639, 0);
    other.resize(400, 0);  // another writer's file: no trailer mark
    write("other.pcx", other);
    a = 42;
    EXPECT_EQ(restore_parameters("other.pcx"), 0);
    EXPECT_STREQ(pcx_message, "\nother.pcx is not Fractal file.\n");
    // The trailer mark is checked before any value is stored.
    EXPECT_EQ(a, 42);
    // The messages are printed on the screen showing.
    std::string all;
    for (int r = 0; r < 25; ++r) all += text_row(r);
    EXPECT_NE(all.find("other.pcx is not Fractal file."), std::string::npos);
}

TEST_F(PcxTest, WriteFailuresLeaveNoPartialFile) {
    // Offset 5 falls inside the 128-byte header and the others beyond it, so the clean-up is tried
    // at different stages of writing.
    for (long at : {5L, 200L, 5000L}) {
        pc::file_faults_reset();
        pc::file_faults.fail_write_at_byte = at;
        char name[16] = "failxx00.pcx";
        save_screen(0, 0, 639, 350, name);
        EXPECT_FALSE(std::filesystem::exists("failxx00.pcx")) << at;
        EXPECT_STREQ(pcx_message, "\nCan't write failxx00.pcx.\n");
    }
    pc::file_faults_reset();
    // Buffered data may fail to reach the disk until the file is closed, so a failed close must
    // count as a failed write.
    pc::file_faults.fail_close = true;
    char name[16] = "failxx00.pcx";
    save_screen(0, 0, 639, 350, name);
    EXPECT_FALSE(std::filesystem::exists("failxx00.pcx"));
    pc::file_faults_reset();
    pc::file_faults.fail_open_write = true;
    save_screen(0, 0, 639, 350, name);
    EXPECT_STREQ(pcx_message, "\nCan't create failxx00.pcx.\n");
}

// y2 may be at most 819: row 818 ends at offset 818 * 80 + 79 = 65519, while y2 = 820 would need
// offset 65599, past the 64K of a plane. Rows 350 to 818 are accepted but not drawn. Missing image
// data is not an error for the picture, but without a trailer mark exactly 151 bytes from the end
// the parameters are refused.
TEST_F(PcxTest, BadFiles) {
    struct Case {
        const char* what;
        Bytes data;
        int16_t screen_result;
        const char* screen_message;
        int16_t params_result;
    } cases[] = {
        {"empty", {}, 0, "is not a valid ZSoft file", 0},
        {"one byte", {10}, 0, "ends inside its header", 0},
        {"127 bytes", [] { Bytes h = header(0, 0, 639, 1); h.resize(127); return h; }(), 0, "ends inside its header", 0},
        {"128 bytes, image missing", header(0, 0, 639, 2), 639, "", 0},
        {"a count byte as the last byte", [] { Bytes h = header(0, 0, 7, 1); h.push_back(0xC3); return h; }(), 7, "", 0},
        {"x2 beyond the screen", header(0, 0, 640, 1), 0, "outside the screen", 0},
        {"y2 past plane memory", header(0, 0, 639, 820), 0, "outside the screen", 0},
        {"rows below the screen only", header(0, 400, 639, 819), 639, "", 0},
        {"reversed", header(100, 0, 50, 1), 0, "outside the screen", 0},
        {"reversed rows", header(0, 9, 639, 3), 0, "outside the screen", 0},
        {"0xFFFF coordinates", header(-1, -1, -1, -1), 0, "outside the screen", 0},
        {"trailer mark in the wrong place", [] { Bytes h = header(0, 0, 639, 0); h.resize(279, 0); h[130] = 12; return h; }(), 639, "", 0},
    };
    for (const auto& c : cases) {
        // Starting in text mode shows below that a refused file did not switch the screen.
        setMode(3);
        // For the empty case data() may be a null pointer, passed together with size 0.
        EXPECT_EQ(restore_screen_buffer(c.data.data(), c.data.size(), "bad.pcx"), c.screen_result) << c.what;
        if (c.screen_message[0]) {
            EXPECT_NE(std::string(pcx_message).find(c.screen_message), std::string::npos) << c.what << ": " << pcx_message;
            EXPECT_EQ(pc::vga.mode, 3) << c.what;
        } else {
            EXPECT_STREQ(pcx_message, "") << c.what;
        }
        EXPECT_EQ(restore_parameters_buffer(c.data.data(), c.data.size(), "bad.pcx"), c.params_result) << c.what;
        // Holds for accepted and refused files alike: nothing is stored below the visible rows in
        // any plane.
        for (int p = 0; p < 4; ++p)
            for (int i = 28000; i < 65536; ++i) ASSERT_EQ(pc::vga.plane(p, i), 0) << c.what;
    }
    // A file that ends inside the image reads 0xFF from there on: colour 15.
    setMode(3);
    Bytes h = header(0, 0, 639, 3);
    restore_screen_buffer(h.data(), h.size(), "short.pcx");
    // Rows 0 to 2 are filled from the missing data. Row 3 stays 0 because y2 is exclusive.
    EXPECT_EQ(pc::vga_planar_pixel(639, 2), 15);
    EXPECT_EQ(pc::vga_planar_pixel(0, 3), 0);
}

TEST_F(PcxTest, ATallerPictureShowsTheRowsOnTheScreen) {
    // 640x480, as common writers save it: rows 0-349 of plane 0 hold 0xAA,
    // the rows below the screen 0x55.
    Bytes file = header(0, 0, 639, 480);
    for (int row = 0; row < 480; ++row)
        for (int plane = 0; plane < 4; ++plane) {
            const uint8_t v = plane != 0 ? 0 : row < 350 ? 0xAA : 0x55;
            // A plane row is 80 bytes, but a run holds at most 63, so it is split into 63 + 17
            // (codes FFh and D1h).
            for (uint8_t run : {uint8_t{63}, uint8_t{17}}) {
                file.push_back(static_cast<uint8_t>(0xC0 | run));
                file.push_back(v);
            }
        }
    setMode(3);
    EXPECT_EQ(restore_screen_buffer(file.data(), file.size(), "tall.pcx"), 639);
    EXPECT_STREQ(pcx_message, "");
    EXPECT_EQ(pc::vga.plane(0, 0), 0xAA);
    EXPECT_EQ(pc::vga.plane(0, 349 * 80 + 79), 0xAA);
    // AAh is 10101010b, so even pixels are lit in plane 0 (colour 1) and odd ones are dark.
    EXPECT_EQ(pc::vga_planar_pixel(0, 349), 1);
    EXPECT_EQ(pc::vga_planar_pixel(1, 349), 0);
    for (int i = 350 * 80; i < 65536; ++i) ASSERT_EQ(pc::vga.plane(0, i), 0) << i;
}

TEST_F(PcxTest, StartFieldsKeepEveryFloatValue) {
    // These values fit a float exactly, so they must survive being stored in four bytes.
    for (double v : {0.0, -0.0, 1.5, -3.0517578125e-05, 3.4028234663852886e38, 16777216.0}) {
        start_x = v;
        start_y = -v;
        char name[16] = "strtxx00.pcx";
        save_screen(0, 0, 639, 0, name);
        start_x = start_y = 99;
        ASSERT_EQ(restore_parameters(name), 1);
        EXPECT_EQ(start_x, v);
        EXPECT_EQ(start_y, -v);
        // Otherwise the next pass would find number 00 taken and save under 01.
        std::filesystem::remove(name);
    }
    start_x = 1e300;
    char name[16] = "strtxx00.pcx";
    save_screen(0, 0, 639, 0, name);
    ASSERT_EQ(restore_parameters(name), 1);
    EXPECT_TRUE(std::isinf(start_x));
}

TEST_F(PcxTest, ExtremeValuesInTheParameterFields) {
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max()};
    for (double v : specials) {
        XMax = XMin = YMax = YMin = Pval = Qval = v;
        a = b = c = d = e = f = v;
        start_x = start_y = v;
        for (auto& row : colors)
            for (auto& x : row) x = -32768;
        max_iterations = 0;
        color_option = -32768;
        char name[16] = "xtrmxx00.pcx";
        save_screen(0, 0, 639, 2, name);
        // Clears a sample of the fields, so the values checked below must have come from the file.
        XMax = a = start_x = 0;
        max_iterations = 5;
        ASSERT_EQ(restore_screen(name), 639);
        ASSERT_EQ(restore_parameters(name), 1);
        // Compares bytes, because a NaN is not equal to itself.
        EXPECT_EQ(std::memcmp(&XMax, &v, 8), 0) << v;
        EXPECT_EQ(std::memcmp(&a, &v, 8), 0) << v;
        // start_x has a float's 4 bytes: beyond the float range an infinity.
        const double inf = std::numeric_limits<double>::infinity(), fmax = std::numeric_limits<float>::max();
        // Converting a double beyond the float range is undefined in C++, so the infinities are
        // chosen by comparison. The smallest denormal becomes 0.
        const double want = v > fmax ? inf : v < -fmax ? -inf : static_cast<double>(static_cast<float>(v));
        if (std::isnan(v)) EXPECT_TRUE(std::isnan(start_x));
        else EXPECT_EQ(start_x, want) << v;
        EXPECT_EQ(colors[7][1], -32768);
        EXPECT_EQ(max_iterations, 0);
        EXPECT_EQ(color_option, -32768);
        std::filesystem::remove(name);
    }
}
