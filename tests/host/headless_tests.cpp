#include <gtest/gtest.h>

#include "tests/support/png_read.h"
#include "tests/support/run_program.h"

using namespace testing_support;

TEST(Headless, ProgramStatusAndExit) {
    ScratchDir dir("headless");
    EXPECT_EQ(run_program("hostprobe", {"--headless", "--keys", "q"}, dir.path()).status, 7);
    EXPECT_EQ(run_program("hostprobe", {"--headless", "--keys", "e"}, dir.path()).status, 5);
}

TEST(Headless, ScriptUsedUpEndsWithStatus2AndTheShotsWritten) {
    ScratchDir dir("headless");
    const RunResult r = run_program("hostprobe", {"--headless", "--keys", "ab", "--shot", "s.txt", "--shot", "s.png"}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "key script exhausted\n");
    EXPECT_EQ(read_file(dir / "s.txt").substr(0, 7), "<a><b>\n");
    IndexedPng png;
    EXPECT_TRUE(read_indexed_png((dir / "s.png").string(), &png));
    EXPECT_EQ(png.width, 720);
}

TEST(Headless, PollCountsDeliverTheKey) {
    ScratchDir dir("headless");
    const RunResult r = run_program("hostprobe", {"--headless", "--keys", "k{poll 1234}zq"}, dir.path());
    EXPECT_EQ(r.status, 7);
    const RunResult s = run_program("hostprobe", {"--headless", "--keys", "k{poll 1234}z{shot p.txt}q"}, dir.path());
    EXPECT_NE(read_file(dir / "p.txt").find("polls 1234 key z"), std::string::npos);
    // With no poll count the key waits for a blocking read: the loop sees the
    // script used up only when no key is left.
    const RunResult t = run_program("hostprobe", {"--headless", "--keys", "k", "--shot", "k.txt"}, dir.path());
    EXPECT_EQ(t.status, 2);
}

TEST(Headless, FloatingPointFaultsReportAndEndWithStatus3) {
    ScratchDir dir("headless");
    struct Case {
        const char* key;
        const char* kind;
    } cases[] = {{"d", "Divide by 0"}, {"v", "Domain"}, {"o", "Overflow"}};
    for (const auto& c : cases) {
        const RunResult r = run_program("hostprobe", {"--headless", "--keys", c.key, "--shot", "f.txt"}, dir.path());
        EXPECT_EQ(r.status, 3) << c.key;
        EXPECT_EQ(r.err, std::string("Floating point error: ") + c.kind + ".\nAbnormal program termination\n");
        EXPECT_EQ(read_file(dir / "f.txt").substr(0, 3), std::string("<") + c.key + ">");
    }
}

TEST(Headless, ScriptErrorsAndBadOptionsBeforeTheProgramStarts) {
    ScratchDir dir("headless");
    RunResult r = run_program("hostprobe", {"--headless", "--keys", "q{Nope}", "--shot", "x.txt"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 1, column 2: unknown key name '{Nope}'"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.txt"));
    r = run_program("hostprobe", {"--bogus"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    r = run_program("hostprobe", {"--headless", "--keys"}, dir.path());
    EXPECT_EQ(r.status, 1);
    r = run_program("hostprobe", {"--help"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--headless"), std::string::npos);
    EXPECT_NE(r.out.find("Alt+Enter"), std::string::npos);
}

TEST(Headless, KeysFileAndShotsInGraphicsModes) {
    ScratchDir dir("headless");
    {
        std::ofstream f(dir / "keys.txt");
        f << "m\n{shot m.png}g{shot g.idx}\nq\n";
    }
    const RunResult r = run_program("hostprobe", {"--headless", "--keys-file", "keys.txt"}, dir.path());
    EXPECT_EQ(r.status, 7);
    IndexedPng png;
    ASSERT_TRUE(read_indexed_png((dir / "m.png").string(), &png));
    EXPECT_EQ(png.width, 640);  // the planar pixel makes an overlay
    EXPECT_EQ(png.index[2 * 640 + 3], 15);
    EXPECT_EQ(png.index[2], 40);
    EXPECT_EQ(read_file(dir / "g.idx").size(), 224000u);
}
