/*
 * Checks the parts of the distance renderer one by one: the estimator at single points, the rules
 * for file names, the saving of the screen and the reading of the saved data. Most of them talk
 * through globals: p, q and max_iterations go into mdist() and index comes out, while
 * screen_save() takes file_name, changes it to the name it used and leaves its outcome in
 * save_result. The last tests close the circle by reading a saved file back as a height field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "distance_renderer/distance_file.h"
#include "distance_renderer/tarsel.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/run_program.h"

using testing_support::MachineTest;
using testing_support::ScratchDir;

namespace {
// mdist() takes its point from the globals. After the call index holds the iteration count of this
// point, so check it before the next estimate.
double estimate(double cp, double cq) {
    p = cp;
    q = cq;
    return mdist();
}
}  // namespace

TEST(Mdist, PointsAgainstHandValues) {
    max_iterations = 64;
    // For p = 2 the orbit is 2, 6, 38 and its derivative 1, 5, 61. 38 squared is 1444, the first
    // value above 1000, so the distance is ln(1444) x 38 / 61 = 4.532 after 3 iterations.
    struct Case {
        double p, q, want;
        int16_t index;
    } cases[] = {
        {0.0, 0.0, 0.0, 64},                                   // in the set
        {-2.0, 0.0, 0.0, 64},
        {0.25, 0.0, 0.0, 64},
        {40.0, 0.0, dos_log(1600.0) * 40.0, 1},               // escapes after 1
        {2.0, 0.0, dos_log(1444.0) * 38.0 / 61.0, 3},         // after 3
        {30.0, 10.0, 0.0, 1},                                  // |z|^2 exactly 1000: not escaped
        {-2.0 - 1e-12, 0.0, 0.0, 24},                          // derivative past 1e14
    };
    for (const auto& c : cases) {
        const double d = estimate(c.p, c.q);
        // The tolerance grows with the expected value: 1e-12 near 0, about 3e-10 for 295.
        EXPECT_NEAR(d, c.want, 1e-12 * (1 + c.want)) << c.p << "," << c.q;
        EXPECT_EQ(index, c.index) << c.p << "," << c.q;
    }
    // Plain decimals check the result without dos_log, which the table above uses itself: ln(1600)
    // = 7.3778, times 40.
    EXPECT_NEAR(estimate(40, 0), 295.11, 0.01);
    EXPECT_NEAR(estimate(2, 0), 4.532, 0.001);
    EXPECT_NEAR(estimate(0.3, 0), 0.0209, 0.0001);
    // Belongs to the estimate at 0.3 just above.
    EXPECT_EQ(index, 15);
    // Ten times further out than the -2 - 1e-12 of the table, the derivative stays below its limit
    // and a tiny distance comes out instead of 0.
    EXPECT_NEAR(estimate(-2.0 - 1e-11, 0), 4.0e-11, 1e-13);
}

TEST(Mdist, IterationLimitNeverPassesTheOrbitArrays) {
    max_iterations = 30000;
    EXPECT_EQ(estimate(0, 0), 0.0);
    // The origin does not escape, so only a limit can stop it, and that is 511 although 30000 was
    // asked for.
    EXPECT_EQ(index, 511);
    // The limit is a global, so it is put back for the tests that follow.
    max_iterations = 64;
}

// A name with a dot is taken as typed. Any other is cut to six characters and gets "00.pcx", which
// makes at most 12: mandelbrot becomes mandel00.pcx.
TEST(TarselNames, TheOutputNameRule) {
    struct Case {
        const char* typed;
        const char* built;
    } cases[] = {{"mandelbrot", "mandel00.pcx"}, {"fractals", "fracta00.pcx"}, {"ab", "ab00.pcx"},
                 {"pic.dat", "pic.dat"}, {"abcdef", "abcdef00.pcx"}};
    for (const auto& c : cases) {
        char out[16];
        build_file_name(c.typed, out);
        EXPECT_STREQ(out, c.built);
    }
}

// The function returns where the two digits of the counter stand and inserts "00" if they are
// missing. The last dot counts, so x.tar.gz becomes x.tar00.gz with the counter at 5. One digit is
// not enough: a5.pcx becomes a500.pcx.
TEST(TarselNames, CounterSitsRightBeforeTheExtension) {
    struct Case {
        const char* name;
        int16_t at;
        const char* after;
    } cases[] = {{"mandel00.pcx", 6, "mandel00.pcx"}, {"ab00.pcx", 2, "ab00.pcx"}, {"pic.dat", 3, "pic00.dat"},
                 {"pic", 3, "pic00"},            {"x.tar.gz", 5, "x.tar00.gz"}, {"a5.pcx", 2, "a500.pcx"}};
    for (const auto& c : cases) {
        // The name is changed in place, so each case needs a writable copy with room to grow.
        char name[16] = {};
        std::strcpy(name, c.name);
        EXPECT_EQ(counter_position(name, 16), c.at) << c.name;
        EXPECT_STREQ(name, c.after);
    }
    char full[16] = "abcdefghij.dat";  // 14 characters: no room for two more
    // 14 characters, two digits and the closing zero need 17 bytes, one more than the buffer has.
    EXPECT_EQ(counter_position(full, 16), -1);
}

class ScreenSaveTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        setMode(19);
        // Pixel (x, y) holds (64 y + x) mod 256, so neighbours in both directions differ and
        // exchanged coordinates would show.
        for (int i = 0; i < 64000; ++i) pc::vga.linear[i] = static_cast<uint8_t>(i % 256);
        // The faults are global state. They are reset before and after each test, so that a
        // planned failure cannot reach another one.
        pc::file_faults_reset();
    }
    void TearDown() override {
        pc::file_faults_reset();
        MachineTest::TearDown();
    }
    static void touch(const char* name) { std::ofstream(name) << "x"; }
    // A member, so the folder exists before SetUp() runs and goes away only after TearDown().
    testing_support::InScratchDir dir{"screen_save"};
};

TEST_F(ScreenSaveTest, FileLayout) {
    std::strcpy(file_name, "mandel00.pcx");
    pc::vga.linear[0] = 0;
    pc::vga.linear[199 * 320 + 319] = 255;
    screen_save();
    EXPECT_EQ(save_result, SAVE_WRITTEN);
    const std::string data = testing_support::read_file("mandel00.pcx");
    ASSERT_EQ(data.size(), 128006u);
    // Three 16-bit numbers, low byte first: the last column 319, the last row 199 and the scale
    // 255. The length is given because the header contains zero bytes.
    EXPECT_EQ(data.substr(0, 6), std::string("\x3F\x01\xC7\x00\xFF\x00", 6));
    for (int px : {0, 1, 100, 319})
        for (int py : {0, 1, 150, 199}) {
            const size_t at = 6 + 2 * (200 * px + py);
            const int want = 255 - pc::vga.linear[py * 320 + px];
            ASSERT_EQ(static_cast<uint8_t>(data[at]), want);
            ASSERT_EQ(data[at + 1], 0);
        }
    EXPECT_EQ(static_cast<uint8_t>(data[6]), 0xFF);  // colour 0
    // The last pixel stands at 6 + 2 x (200 x 319 + 199) = 128004.
    EXPECT_EQ(static_cast<uint8_t>(data[128004]), 0x00);  // colour 255 at (319,199)
    EXPECT_EQ(pc::speaker.frequency_hz, 0u);
    // At least one change to switch the sound on and one to switch it off, as the frequency must
    // be 0 at the end.
    EXPECT_GE(pc::speaker.changes, 2u);
}

TEST_F(ScreenSaveTest, NumberedSearch) {
    for (const char* n : {"mandel00.pcx", "mandel01.pcx", "mandel02.pcx", "mandel03.pcx"}) touch(n);
    std::strcpy(file_name, "mandel00.pcx");
    screen_save();
    EXPECT_STREQ(file_name, "mandel04.pcx");
    EXPECT_EQ(testing_support::read_file("mandel04.pcx").size(), 128006u);
    EXPECT_EQ(testing_support::read_file("mandel00.pcx"), "x");  // never overwritten
    touch("zoomin09.pcx");
    std::strcpy(file_name, "zoomin09.pcx");
    screen_save();
    // Counting up from 09 must carry into the tens digit.
    EXPECT_STREQ(file_name, "zoomin10.pcx");
    std::strcpy(file_name, "ab00.pcx");  // a short name is numbered before its extension
    screen_save();
    EXPECT_TRUE(std::filesystem::exists("ab00.pcx"));
    std::strcpy(file_name, "pic.dat");
    screen_save();
    // pic.dat itself is free, yet the counter is still put in.
    EXPECT_STREQ(file_name, "pic00.dat");
    EXPECT_TRUE(std::filesystem::exists("pic00.dat"));
}

TEST_F(ScreenSaveTest, AllHundredTakenWritesNothingAndSaysSo) {
    char n[16];
    for (int i = 0; i < 100; ++i) {
        std::snprintf(n, sizeof n, "full%02d.pcx", i);
        touch(n);
    }
    std::strcpy(file_name, "full00.pcx");
    screen_save();
    EXPECT_EQ(save_result, SAVE_ALL_TAKEN);
    // After 99 the tens digit has been counted one past '9', which is ':' in ASCII. The name shows
    // that the search ran to its end.
    EXPECT_STREQ(file_name, "full:0.pcx");
    // Still the 100 files made above, so nothing was created under the odd name either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 100);
    EXPECT_EQ(pc::speaker.frequency_hz, 0u);
    EXPECT_EQ(pc::bios.gfx_chars[0][0], 'N');  // "No free name..." on the screen
}

TEST_F(ScreenSaveTest, FailuresAreReportedAndLeaveNoPartialFile) {
    std::strcpy(file_name, "fail00.pcx");
    // Fails in the middle of the data, when the file already exists and has to be removed again.
    pc::file_faults.fail_write_at_byte = 5000;
    screen_save();
    EXPECT_EQ(save_result, SAVE_WRITE_FAILED);
    EXPECT_FALSE(std::filesystem::exists("fail00.pcx"));
    EXPECT_EQ(pc::bios.gfx_chars[0][0], 'W');
    pc::file_faults_reset();
    // Buffered data may reach the disk only at the close, so a failing close counts as a failed
    // write.
    pc::file_faults.fail_close = true;
    std::strcpy(file_name, "fail00.pcx");
    screen_save();
    EXPECT_EQ(save_result, SAVE_WRITE_FAILED);
    EXPECT_FALSE(std::filesystem::exists("fail00.pcx"));
    pc::file_faults_reset();
    pc::file_faults.fail_open_write = true;
    std::strcpy(file_name, "fail00.pcx");
    screen_save();
    EXPECT_EQ(save_result, SAVE_CANNOT_CREATE);
}

TEST_F(ScreenSaveTest, ReadPixelGoesThroughTheBios) {
    // The ramp holds 71 at this place, so 200 can only come from this line.
    pc::vga.linear[5 * 320 + 7] = 200;
    EXPECT_EQ(readPixel(7, 5), 200);
}

TEST_F(ScreenSaveTest, TheDataFileReadsBackAsTheHeightField) {
    std::strcpy(file_name, "height00.pcx");
    screen_save();
    // Indexed by column and then row, the order of the file. Static, to keep 64000 bytes off the
    // stack.
    static uint8_t h[320][200];
    ASSERT_EQ(read_distance_file("height00.pcx", h), 1);
    for (int px : {0, 5, 319})
        for (int py : {0, 7, 199}) EXPECT_EQ(h[px][py], 255 - pc::vga.linear[py * 320 + px]);
}

// Each bad case differs from a good file in one respect. "A value above 255" sets the high byte of
// the first value, which makes it 256.
TEST(DistanceData, BadFiles) {
    static uint8_t h[320][200];
    std::string good = std::string("\x3F\x01\xC7\x00\xFF\x00", 6) + std::string(128000, '\0');
    struct Case {
        const char* what;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"one byte", "\x3F"},
        {"header only", good.substr(0, 6)},
        {"ends inside a value", good.substr(0, 128005)},
        {"a byte too many", good + "x"},
        {"wrong last column", "\x40" + good.substr(1)},
        {"wrong last row", good.substr(0, 2) + "\xC8" + good.substr(3)},
        {"wrong scale", good.substr(0, 4) + std::string("\x00\x01", 2) + good.substr(6)},
        {"-32768 as the last column", std::string("\x00\x80", 2) + good.substr(2)},
        {"a value above 255", good.substr(0, 7) + "\x01" + good.substr(8)},
    };
    // A marker: refused data must leave the caller's array as it was, so a reader may not store
    // values before it has checked them all.
    h[0][0] = 77;
    for (const auto& c : cases) {
        EXPECT_EQ(read_distance_data(reinterpret_cast<const uint8_t*>(c.data.data()), c.data.size(), h), 0) << c.what;
        EXPECT_EQ(h[0][0], 77) << c.what;
    }
    EXPECT_EQ(read_distance_data(reinterpret_cast<const uint8_t*>(good.data()), good.size(), h), 1);
    // The good data is all zeros, so the marker must be gone now.
    EXPECT_EQ(h[0][0], 0);
    EXPECT_EQ(read_distance_file("/nonexistent/file.pcx", h), 0);
}
