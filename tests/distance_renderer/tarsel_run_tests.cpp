/*
 * Runs the tarsel program headless from the first question to the saved file, each test in its own
 * scratch folder. The keys answer the four bounds, give a name for the data file and then drive
 * the finished picture. Checks compare the PNG and text shots with the data file, since both must
 * describe the same picture.
 */
#include <gtest/gtest.h>

#include "tests/support/png_read.h"
#include "tests/support/run_program.h"

using namespace testing_support;

namespace {
// The answers for X max, X min, Y max and Y min, in the order the program asks. A pixel is then
// 4.5 / 320 wide and 2.5 / 200 high.
const std::string kWhole = "2{Enter}-2.5{Enter}1.25{Enter}-1.25{Enter}";
}

TEST(TarselRun, EndToEndHeadless) {
    ScratchDir dir("tarsel");
    const RunResult r = run_program(
        "tarsel",
        {"--headless", "--keys", kWhole + "mandel{shot entry.txt}{Enter}{shot m.png}x{Right}{Down}{shot c.txt}{Enter}", "--shot", "end.txt"},
        dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // 6 bytes of header and 2 bytes for each of the 320 x 200 pixels.
    EXPECT_EQ(read_file(dir / "mandel00.pcx").size(), 128006u);
    const std::string entry = read_file(dir / "entry.txt");
    EXPECT_NE(entry.find("  Enter parameters for display:"), std::string::npos);
    EXPECT_NE(entry.find("       X Max: 2"), std::string::npos);
    EXPECT_NE(entry.find("Enter name of file for output data: mandel"), std::string::npos);
    IndexedPng png;
    ASSERT_TRUE(read_indexed_png((dir / "m.png").string(), &png));
    EXPECT_EQ(png.width, 320);
    // Column 160 lies at -2.5 + 160 x 0.0140625 = -0.25 and row 100 at 1.25 - 100 x 0.0125 = 0.
    EXPECT_EQ(png.index[100 * 320 + 160], 0);  // inside the set (-0.25, 0)
    EXPECT_GT(png.index[0], 0);               // far from it
    // The data file is 255 minus the picture, column by column.
    const std::string data = read_file(dir / "mandel00.pcx");
    for (int x : {0, 77, 319})
        for (int y : {0, 99, 199})
            ASSERT_EQ(static_cast<uint8_t>(data[6 + 2 * (200 * x + y)]), 255 - png.index[y * 320 + x]);
    // The cursor's status line after Right and Down: column 10, row 10.
    const std::string c = read_file(dir / "c.txt");
    // The cursor counts on a 640 x 350 grid, not in the picture's pixels: -2.5 + 10 x 4.5 / 639 =
    // -2.429577 and 1.25 - 10 x 2.5 / 349 = 1.178367.
    EXPECT_NE(c.find("P= -2.429577   Q= 1.178367"), std::string::npos) << c;
    EXPECT_EQ(read_file(dir / "end.txt").find_first_not_of('\n'), std::string::npos);  // text mode, blank
    // A second run numbers the next file.
    run_program("tarsel", {"--headless", "--keys", kWhole + "mandel{Enter}x{Enter}"}, dir.path());
    EXPECT_TRUE(std::filesystem::exists(dir / "mandel01.pcx"));
}

TEST(TarselRun, AKeyTypedAfterTheNameEndsTheScanWithNoFile) {
    ScratchDir dir("tarsel");
    // The space ends the name, so "def" is still waiting when the scan looks for a key and stops
    // it.
    const RunResult r = run_program("tarsel", {"--headless", "--keys", kWhole + "abc def{Enter}", "--shot", "s.idx"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "abc00.pcx"));
    const std::string s = read_file(dir / "s.idx");
    // An .idx shot is one byte per pixel, 320 x 200.
    ASSERT_EQ(s.size(), 64000u);
    EXPECT_EQ(s.find_first_not_of('\x07'), std::string::npos);  // nothing painted
}

TEST(TarselRun, EqualYBoundsEndWithTheFloatingPointReport) {
    ScratchDir dir("tarsel");
    // Y max and Y min are both 1, so the pixel height is 0 and the scan divides by it.
    const RunResult r = run_program("tarsel", {"--headless", "--keys", "2{Enter}-2{Enter}1{Enter}1{Enter}z{Enter}x", "--shot", "z.png"}, dir.path());
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "Floating point error: Divide by 0.\nAbnormal program termination\n");
    IndexedPng png;
    ASSERT_TRUE(read_indexed_png((dir / "z.png").string(), &png));
    EXPECT_EQ(png.width, 320);  // left in mode 19
}

TEST(TarselRun, ATooLongNameIsRefusedAndAskedAgain) {
    ScratchDir dir("tarsel");
    const RunResult r = run_program(
        "tarsel", {"--headless", "--keys", kWhole + "averyveryverylongname{Enter}{shot ask.txt}short{Enter}x{Enter}"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // The name has 21 characters. The shot is taken before the second name is typed, and
    // short00.pcx then shows that the new answer was used.
    EXPECT_NE(read_file(dir / "ask.txt").find("Name too long: at most 12 characters."), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "short00.pcx"));
}
