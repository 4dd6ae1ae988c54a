/*
 * Runs the ftview program on a picture file made by the test fixture and checks what it shows,
 * prints and saves. Saved makes that file in a scratch folder and remembers its pixels; decode()
 * turns a file the program wrote back into pixels for comparison. Files that cannot be shown must
 * end the run with status 1 and a message, on the screen when viewing and on standard output with
 * --info.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tests/support/pcx_fixture.h"
#include "tests/support/png_read.h"
#include "tests/support/run_program.h"

using namespace testing_support;

namespace {

// The test screen is saved under a relative name, so the constructor moves into the scratch folder
// for that call and then back. screen keeps the 640 x 350 colours that the file must give back.
struct Saved {
    ScratchDir dir{"ftview"};
    std::vector<uint8_t> screen;
    Saved() {
        const auto old = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        screen = save_test_screen("orignl00.pcx");
        std::filesystem::current_path(old);
    }
};

// Restores the file into the emulated machine and reads each pixel from its video memory. The
// reset keeps an earlier picture from showing through.
std::vector<uint8_t> decode(const std::string& bytes) {
    pc::machine_reset();
    restore_screen_buffer(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "x");
    std::vector<uint8_t> s(640 * 350);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) s[y * 640 + x] = pc::vga_planar_pixel(x, y);
    return s;
}

}  // namespace

TEST(Ftview, ViewAndSaveGivesTheSameFile) {
    Saved s;
    const RunResult r = run_program("ftview", {"--headless", "--keys", "sq", "--shot", "v.png", "orignl00.pcx"}, s.dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // Byte for byte the same, header included, so viewing a file may not change any parameter.
    EXPECT_EQ(read_file(s.dir / "screen00.pcx"), read_file(s.dir / "orignl00.pcx"));
    IndexedPng png;
    ASSERT_TRUE(read_indexed_png((s.dir / "v.png").string(), &png));
    EXPECT_EQ(png.index, s.screen);
    // The palette has three bytes per colour, so this is the blue of colour 1.
    EXPECT_EQ(png.palette[1 * 3 + 2], 0xFF);  // colour 1 shows palette value 09h: blue 255
}

TEST(Ftview, PickWithTheCursorThenSave) {
    Saved s;
    // The point cursor from (0,0): two steps right, one down, Enter; then save.
    const RunResult r =
        run_program("ftview", {"--headless", "--keys", "3{Right}{Right}{Down}{Enter}s{Esc}", "orignl00.pcx"}, s.dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string saved = read_file(s.dir / "screen00.pcx");
    const std::vector<uint8_t> after = decode(saved);
    // Pval and Qval of the pick went into the header.
    double p = 0, q = 0;
    // Copied with memcpy, because a double at these offsets need not be aligned.
    std::memcpy(&p, saved.data() + 102, 8);
    std::memcpy(&q, saved.data() + 110, 8);
    // A cursor step is 10 pixels: two to the right are column 20, at -2 + 20 x 3 / 639, about
    // -1.9061. One step down is row 10, at 1.5 - 10 x 3 / 349, about 1.4140.
    EXPECT_EQ(p, (1.0 - -2.0) / 639.0 * 20 + -2.0);
    EXPECT_EQ(q, 1.5 - (1.5 - -1.5) / 349.0 * 10);
    // The picture is the original but for the arrow at (20,10) and the status line.
    int diff = 0;
    // Stops at row 336, as the status line takes the last 14 rows. The arrow must stay inside one
    // cell of 8 x 14 pixels with its corner at the picked point.
    for (int y = 0; y < 336; ++y)
        for (int x = 0; x < 640; ++x)
            if (after[y * 640 + x] != s.screen[y * 640 + x]) {
                ++diff;
                EXPECT_EQ(after[y * 640 + x], 15);
                EXPECT_TRUE(x >= 20 && x < 28 && y >= 10 && y < 24) << x << "," << y;
            }
    // Without this the loop would also accept a picture with no arrow at all.
    EXPECT_GT(diff, 0);
}

TEST(Ftview, InfoPrintsTheParameters) {
    Saved s;
    const RunResult r = run_program("ftview", {"--info", "orignl00.pcx"}, s.dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("XMax = 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("XMin = -2\n"), std::string::npos);
    EXPECT_NE(r.out.find("a = 0.5\n"), std::string::npos);
    EXPECT_NE(r.out.find("max_iterations = 100\n"), std::string::npos);
    const RunResult bad = run_program("ftview", {"--info", "missing.pcx"}, s.dir.path());
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "Can't find missing.pcx.\n");
}

TEST(Ftview, AFileThatCannotBeRestoredEndsWithStatus1) {
    Saved s;
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the program starts.
    std::ofstream(s.dir / "text.pcx") << "not a picture";
    const RunResult r = run_program("ftview", {"--headless", "--shot", "m.txt", "text.pcx"}, s.dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(read_file(s.dir / "m.txt").find("text.pcx is not a valid ZSoft file."), std::string::npos);
    // No file name at all is a failure as well.
    EXPECT_EQ(run_program("ftview", {"--headless"}, s.dir.path()).status, 1);
}

// What is not a regular file is refused at once: a FIFO would wait for a
// writer for ever, a folder reads as nothing.
TEST(Ftview, FifosFoldersAndDevicesAreRefused) {
    Saved s;
    ASSERT_EQ(mkfifo((s.dir / "fifo.pcx").c_str(), 0600), 0);
    std::filesystem::create_directory(s.dir / "folder.pcx");
    // /dev/zero has no end, so a program that tried to read it whole would not finish.
    for (const char* name : {"fifo.pcx", "folder.pcx", "/dev/zero"}) {
        const RunResult info = run_program("ftview", {"--info", name}, s.dir.path());
        EXPECT_EQ(info.status, 1) << name;
        EXPECT_EQ(info.out, std::string(name) + " is not a regular file.\n") << name;
        const RunResult view = run_program("ftview", {"--headless", "--shot", "m.txt", name}, s.dir.path());
        EXPECT_EQ(view.status, 1) << name;
        EXPECT_NE(read_file(s.dir / "m.txt").find("is not a regular file."), std::string::npos) << name;
    }
}

// The parameters that cannot be written out are a failure, not status 0.
TEST(Ftview, InfoIntoAFullDeviceFails) {
    Saved s;
    // Goes through the shell to redirect standard output to /dev/full, where writes fail for lack
    // of space. The error may appear only when the buffer is flushed, so the program has to check
    // that too.
    const std::string cmd = "cd '" + s.dir.path().string() + "' && '" + SUITE_BIN_DIR + "/ftview' --info orignl00.pcx >/dev/full 2>err.txt";
    const int raw = std::system(cmd.c_str());
    // The exit status is only meaningful if the command ended normally.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_NE(read_file(s.dir / "err.txt").find("cannot write the standard output"), std::string::npos);
}
