/*
 * Runs the morvane program headless, each test in a scratch folder of its own, and judges it from
 * outside by exit status, standard error, screen shots and the files it leaves. A key script plays
 * the user: y and a file name open the editor, Enter there saves and draws, each further Enter
 * goes one depth deeper, x goes back to the prompt and n ends the run. The {shot ...} entries
 * capture the screen at that point of the script, so their place between the keys decides what a
 * check sees.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/png_read.h"
#include "tests/support/run_program.h"

using namespace testing_support;

namespace {
// Counts the pixels with palette index 15, the colour the curve is drawn in. An unreadable PNG
// gives -1, which fails the comparisons below instead of passing as an empty picture.
int lit(const std::filesystem::path& png) {
    IndexedPng p;
    if (!read_indexed_png(png.string(), &p)) return -1;
    int n = 0;
    for (uint8_t v : p.index) n += v == 15;
    return n;
}
}  // namespace

TEST(MorvaneRun, OneExampleAtDepthsOneToThree) {
    ScratchDir dir("morvane");
    std::filesystem::copy_file(std::string(SUITE_SOURCE_DIR) + "/curve_generator/examples/snowflake.lsy", dir / "s.lsy");
    const std::string before = read_file(dir / "s.lsy");
    // The first Enter ends the file name and the second leaves the editor for depth 1, so d1, d2
    // and d3 are depths 1, 2 and 3.
    const RunResult r = run_program(
        "morvane", {"--headless", "--keys", "{shot q.txt}ys.lsy{Enter}{shot e.txt}{Enter}{shot d1.png}{Enter}{shot d2.png}{Enter}{shot d3.png}xn"},
        dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(read_file(dir / "q.txt").find("Generate fractal curve (Y/N):"), std::string::npos);
    const std::string e = read_file(dir / "e.txt");
    EXPECT_NE(e.find("Initiator: D--D--D"), std::string::npos) << e;
    EXPECT_NE(e.find("D generator (draw line): D+D--D+D"), std::string::npos);
    const int n1 = lit(dir / "d1.png"), n2 = lit(dir / "d2.png"), n3 = lit(dir / "d3.png");
    EXPECT_GT(n1, 600);  // three sides of 300 (300 + 2 x 189 pixels)
    // D+D--D+D puts four segments in place of one, so a count that stands still means that an
    // Enter did not go deeper.
    EXPECT_GT(n2, n1);
    EXPECT_GT(n3, n2);
    EXPECT_EQ(read_file(dir / "s.lsy"), before);  // saved unchanged
}

TEST(MorvaneRun, ANewFileStartsFromEmptyValuesAndIsCreated) {
    ScratchDir dir("morvane");
    const RunResult r = run_program("morvane", {"--headless", "--keys", "ynew.lsy{Enter}{Enter}xn"}, dir.path());
    // divisor 0 in a fresh file: the first drawing divides 0 by 0.
    EXPECT_EQ(r.status, 3);
    // 0 divided by 0 is reported as Domain, while a nonzero value over 0 gives "Divide by 0", as
    // the next test shows.
    EXPECT_EQ(r.err, "Floating point error: Domain.\nAbnormal program termination\n");
    // The same layout as deep.lsy below, whose 36 bytes hold two letters D: without them 34 bytes
    // are left, all zero here.
    EXPECT_EQ(read_file(dir / "new.lsy"), std::string(34, '\0'));  // saved before the drawing
}

TEST(MorvaneRun, ZeroSecondDivisorDividesByZero) {
    ScratchDir dir("morvane");
    // Initiator "{D" with divisor 1, line length 5 and div2 0.
    const std::string keys = "yz.lsy{Enter}{lbrace}D{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}1"
                             "{Down}{Down}{Down}{Down}5{Enter}x";
    // z.lsy does not exist yet, so each field that is not typed stays 0, div2 among them. The { in
    // the initiator makes the turtle divide the line length by div2. {lbrace} is needed because a
    // plain brace opens a key name in the script.
    const RunResult r = run_program("morvane", {"--headless", "--keys", keys}, dir.path());
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "Floating point error: Divide by 0.\nAbnormal program termination\n");
}

TEST(MorvaneRun, AnyOtherKeyReturnsToThePromptAndNEnds) {
    ScratchDir dir("morvane");
    std::filesystem::copy_file(std::string(SUITE_SOURCE_DIR) + "/curve_generator/examples/tree.lsy", dir / "t.lsy");
    // Capital Y and N must work like the small letters. The q is the "other key": back.txt is shot
    // right after it and must show the prompt again.
    const RunResult r = run_program(
        "morvane", {"--headless", "--keys", "Yt.lsy{Enter}{Enter}{Enter}q{shot back.txt}yt.lsy{Enter}{Enter}{shot again.png}xN"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(read_file(dir / "back.txt").find("Generate fractal curve"), std::string::npos);
    // A second drawing in the same run must still put a curve on the screen.
    EXPECT_GT(lit(dir / "again.png"), 100);
}

TEST(MorvaneRun, DepthStopsGrowingAtItsLimit) {
    ScratchDir dir("morvane");
    // Initiator D, D generator D: one segment at every depth, recursion as
    // deep as the drawing. 1100 Enters pass the depth limit of 1000.
    const std::string file = std::string("D\0\0D\0\0\0\0\0\0", 10) + std::string("\0\0\0\0\x5a\x00", 6) +
                             std::string("\x00\x00\x80\x3f", 4) + std::string("\x00\x00\x80\x3f", 4) +
                             std::string("\x00\x00\x80\x3f", 4) + std::string("\x00\x00\xb4\x42", 4) +
                             std::string("\x00\x00\xc8\x42", 4);
    // The pieces of the file are built with explicit lengths because they hold zero bytes, which
    // would end a plain C string early. Binary mode keeps the bytes as they are.
    std::ofstream(dir / "deep.lsy", std::ios::binary) << file;
    std::string keys = "ydeep.lsy{Enter}";
    for (int i = 0; i < 1100; ++i) keys += "{Enter}";
    keys += "{shot deep.png}xn";
    const RunResult r = run_program("morvane", {"--headless", "--keys", keys}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // With D replaced by D and a divisor of 1 the picture is the same at each depth, so any other
    // count means that the deep recursion lost or added a segment.
    EXPECT_EQ(lit(dir / "deep.png"), 100);  // one segment of 100 pixels to the right
}

TEST(MorvaneRun, AFailedSaveIsShownAndWaitsForAKeyBeforeTheDrawing) {
    ScratchDir dir("morvane");
    // The folder is missing: nothing loads, and the save cannot create its file.
    const RunResult r = run_program(
        "morvane", {"--headless", "--keys", "ynowhere/x.lsy{Enter}{Enter}{shot failed.txt} "}, dir.path());
    // The space after the shot is the key that the message waits for. Without it the script would
    // run out there and the drawing would not be reached.
    const std::string failed = read_file(dir / "failed.txt");
    EXPECT_NE(failed.find("Can't save nowhere/x.lsy:"), std::string::npos) << failed;
    EXPECT_NE(failed.find("No such file or directory."), std::string::npos) << failed;
    EXPECT_NE(failed.find("Press a key."), std::string::npos) << failed;
    // After the key, the drawing goes on as after a save that worked (empty
    // values divide 0 by 0).
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "Floating point error: Domain.\nAbnormal program termination\n");
}

TEST(MorvaneRun, AFifoOrAFolderIsNotTakenAsTheFile) {
    ScratchDir dir("morvane");
    // An assertion, since without the FIFO the loop would only try a missing name, which the
    // program accepts as a new file.
    ASSERT_EQ(mkfifo((dir / "pipe.lsy").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    for (const char* name : {"pipe.lsy", "folder"}) {
        // --shot captures the screen as the run ends, here with the question asked a second time.
        const RunResult r = run_program("morvane", {"--headless", "--keys", std::string("y") + name + "{Enter}", "--shot", "p.txt"}, dir.path());
        EXPECT_EQ(r.status, 2) << name;  // asked again, the script is used up
        EXPECT_NE(read_file(dir / "p.txt").find("Not a regular file. File name:"), std::string::npos) << read_file(dir / "p.txt");
    }
}
