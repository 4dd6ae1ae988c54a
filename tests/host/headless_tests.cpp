/*
 * Runs hostprobe as a separate process with scripted keys and checks what is left behind: exit
 * status, stderr text, recorded keys and screen shots. Tests that need only the result go through
 * run_program, in a scratch folder against which relative file names resolve. The two signal tests
 * fork and exec by themselves, because they need the process id while the probe still runs. Status
 * 2 means the script was used up, 3 a floating point fault, 128 plus a number a signal, and 1 a
 * refused command line or a lost shot.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <thread>

#include "tests/support/png_read.h"
#include "tests/support/run_program.h"

using namespace testing_support;

TEST(Headless, ProgramStatusAndExit) {
    ScratchDir dir("headless");
    const RunResult q = run_program("hostprobe", {"--headless", "--keys", "q"}, dir.path());
    EXPECT_EQ(q.status, 7);
    EXPECT_EQ(q.err, "<q>\n");  // a status other than 0: the screen's text on stderr
    EXPECT_EQ(run_program("hostprobe", {"--headless", "--keys", "e"}, dir.path()).status, 5);
}

TEST(Headless, ScriptUsedUpEndsWithStatus2AndTheShotsWritten) {
    ScratchDir dir("headless");
    const RunResult r = run_program("hostprobe", {"--headless", "--keys", "ab", "--shot", "s.txt", "--shot", "s.png"}, dir.path());
    // The probe echoes both letters and calls getch again. With no key left to deliver, that
    // blocking read ends the run, and both shots are taken from the screen as it then stands.
    EXPECT_EQ(r.status, 2);
    // What the program left on its screen comes first, as a DOS prompt
    // would have kept it in view.
    EXPECT_EQ(r.err, "<a><b>\nkey script exhausted\n");
    EXPECT_EQ(read_file(dir / "s.txt").substr(0, 7), "<a><b>\n");
    IndexedPng png;
    EXPECT_TRUE(read_indexed_png((dir / "s.png").string(), &png));
    // Text mode is drawn as 80 columns of 9 pixels each.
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
    // After k the probe only calls kbhit and never reaches another getch, so this status shows
    // that a poll can end a used-up script too. Without that the probe would loop for ever.
    EXPECT_EQ(t.status, 2);
}

// --record writes the keys as the program took them: replayed, the same
// run; a key that came at a poll keeps its count.
TEST(Headless, RecordedKeysReplayTheRun) {
    ScratchDir dir("headless");
    const RunResult r = run_program("hostprobe", {"--headless", "--keys", "k{poll 1234}z{Enter}{Up}q", "--record", "r.keys",
                                                  "--shot", "a.txt"}, dir.path());
    EXPECT_EQ(r.status, 7);
    // The line break after {Enter} only makes the recording easier to read; the script parser
    // takes no key from it, so the replay gets the same five keys.
    EXPECT_EQ(read_file(dir / "r.keys"), "k{poll 1234}z{Enter}\n{Up}q");
    const RunResult again = run_program("hostprobe", {"--headless", "--keys-file", "r.keys", "--shot", "b.txt"}, dir.path());
    EXPECT_EQ(again.status, 7);
    EXPECT_EQ(read_file(dir / "a.txt"), read_file(dir / "b.txt"));
    const RunResult bad = run_program("hostprobe", {"--headless", "--keys", "q", "--record", "nowhere/r.keys"}, dir.path());
    EXPECT_EQ(bad.status, 7);  // the program's own status stands
    EXPECT_NE(bad.err.find("cannot write nowhere/r.keys"), std::string::npos) << bad.err;
}

TEST(Headless, FloatingPointFaultsReportAndEndWithStatus3) {
    ScratchDir dir("headless");
    struct Case {
        const char* key;
        const char* kind;
    } cases[] = {{"d", "Divide by 0"}, {"v", "Domain"}, {"o", "Overflow"}};
    // The three keys make the probe compute 1.0 / 0.0, 0.0 / 0.0 and DBL_MAX * 10.0. The echo of
    // the key must come first on stderr and in the shot, which proves that the screen is saved
    // after the fault.
    for (const auto& c : cases) {
        const RunResult r = run_program("hostprobe", {"--headless", "--keys", c.key, "--shot", "f.txt"}, dir.path());
        EXPECT_EQ(r.status, 3) << c.key;
        EXPECT_EQ(r.err, std::string("<") + c.key + ">\nFloating point error: " + c.kind + ".\nAbnormal program termination\n");
        EXPECT_EQ(read_file(dir / "f.txt").substr(0, 3), std::string("<") + c.key + ">");
    }
}

// A shot that cannot be written turns the program's status 0 into 1; a
// status of the program's own stands.
TEST(Headless, AShotThatCannotBeWrittenIsAFailure) {
    ScratchDir dir("headless");
    struct Case {
        const char* keys;
        int status;
    } cases[] = {{"n", 1}, {"q", 7}, {"n{shot nowhere/in.txt}", 1}};
    // In the third case the shot inside the script follows the last key, so it is due when the
    // program ends with 0, and its failure counts like that of a --shot option.
    for (const auto& c : cases) {
        const RunResult r = run_program("hostprobe", {"--headless", "--keys", c.keys, "--shot", "nowhere/x.png", "--shot", "ok.txt"}, dir.path());
        EXPECT_EQ(r.status, c.status) << c.keys;
        EXPECT_NE(r.err.find("nowhere/"), std::string::npos) << r.err;
        EXPECT_TRUE(std::filesystem::exists(dir / "ok.txt")) << c.keys;  // the other shots are still written
        // Each round must write this file anew; left in place, it would satisfy the next round's
        // check even if no shot had been taken.
        std::filesystem::remove(dir / "ok.txt");
    }
    // The counterpart: with a shot that can be written, the program's 0 stays 0.
    EXPECT_EQ(run_program("hostprobe", {"--headless", "--keys", "n", "--shot", "ok.txt"}, dir.path()).status, 0);
}

TEST(Headless, ScriptErrorsAndBadOptionsBeforeTheProgramStarts) {
    ScratchDir dir("headless");
    RunResult r = run_program("hostprobe", {"--headless", "--keys", "q{Nope}", "--shot", "x.txt"}, dir.path());
    EXPECT_EQ(r.status, 1);
    // Columns count from 1 and point at the opening brace: q is column 1, the faulty item column
    // 2.
    EXPECT_NE(r.err.find("line 1, column 2: unknown key name '{Nope}'"), std::string::npos) << r.err;
    // A shot asked for on the command line is written even when a run ends badly, so its absence
    // shows that the program was not started.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.txt"));
    r = run_program("hostprobe", {"--headless", "--keys", "q{shot x.bmp}", "--shot", "x.txt"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 1, column 2: {shot x.bmp}: unknown file type"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.txt"));
    r = run_program("hostprobe", {"--bogus"}, dir.path());
    EXPECT_EQ(r.status, 1);
    // Exactly one line on stderr for a bad option, without the help text.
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
        // A shot is taken just before the next key goes in: m.png shows mode 19 before g changes
        // the mode, and g.idx shows mode 16 before q ends the run.
        f << "m\n{shot m.png}g{shot g.idx}\nq\n";
    }
    const RunResult r = run_program("hostprobe", {"--headless", "--keys-file", "keys.txt"}, dir.path());
    EXPECT_EQ(r.status, 7);
    IndexedPng png;
    ASSERT_TRUE(read_indexed_png((dir / "m.png").string(), &png));
    EXPECT_EQ(png.width, 640);  // the planar pixel makes an overlay
    // The overlay doubles the rows of the 200-line picture but not the planar columns, so plot(3,
    // 1) lands at column 3 of row 2. The 256-colour pixel (1,0) is doubled both ways and starts at
    // column 2.
    EXPECT_EQ(png.index[2 * 640 + 3], 15);
    EXPECT_EQ(png.index[2], 40);
    // One byte for each pixel: 640 * 350 = 224000.
    EXPECT_EQ(read_file(dir / "g.idx").size(), 224000u);
}

// A signal ends the run with 128 + its number, and the shots are written:
// at the next poll, or after half a second in a loop that never polls.
TEST(Headless, SignalsEndTheRunWithTheShotsWritten) {
    struct Case {
        int sig;
        const char* keys;
    } cases[] = {
        {SIGTERM, "k{poll 1000000000}z"},
        {SIGINT, "k{poll 1000000000}z"},
        {SIGHUP, "k{poll 1000000000}z"},
        {SIGTERM, "l"},
    };
    // The poll count of 1000000000 is there to keep the probe busy in its kbhit loop when the
    // signal comes; the l case spins without any poll and so takes the timed way out.
    for (const auto& c : cases) {
        ScratchDir dir("signal");
        const std::string shot = (dir / "end.txt").string();
        const std::string bin = std::string(SUITE_BIN_DIR) + "/hostprobe";
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child's streams go to /dev/null, so the probe neither reads the test's input nor
            // mixes its text into the test's output.
            const int null_fd = open("/dev/null", O_RDWR);
            dup2(null_fd, 0);
            dup2(null_fd, 1);
            dup2(null_fd, 2);
            execl(bin.c_str(), bin.c_str(), "--headless", "--keys", c.keys, "--shot", shot.c_str(), (char*)nullptr);
            // Reached only if execl fails. _exit leaves without running the exit handlers
            // inherited from the test process, and 127 then fails the status check in the parent.
            _exit(127);
        }
        // Gives the probe time to start, echo its first key and enter its loop; a signal sent too
        // early would test the start-up instead.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto sent = std::chrono::steady_clock::now();
        kill(pid, c.sig);
        int raw = 0;
        ASSERT_EQ(waitpid(pid, &raw, 0), pid);
        const auto took = std::chrono::steady_clock::now() - sent;
        // The probe must exit by itself. Had the signal's default action killed it, WIFEXITED
        // would be false and no shot could have been written.
        ASSERT_TRUE(WIFEXITED(raw)) << c.keys << ": ended by signal " << WTERMSIG(raw);
        // For example, SIGTERM is 15, so the status is 143; SIGINT gives 130 and SIGHUP 129.
        EXPECT_EQ(WEXITSTATUS(raw), 128 + c.sig) << c.keys;
        EXPECT_EQ(read_file(dir / "end.txt").substr(0, 3), "<" + std::string(1, c.keys[0]) + ">") << c.keys;
        EXPECT_LT(took, std::chrono::seconds(5)) << c.keys;
    }
}

// A signal the run was started with ignored (HUP under nohup) stays ignored.
TEST(Headless, ASignalIgnoredAtTheStartStaysIgnored) {
    ScratchDir dir("signal");
    const std::string bin = std::string(SUITE_BIN_DIR) + "/hostprobe";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // An ignored signal stays ignored across exec, which is how nohup works. It is set in the
        // child only, so the test process keeps its own handling.
        signal(SIGHUP, SIG_IGN);
        const int null_fd = open("/dev/null", O_RDWR);
        dup2(null_fd, 0);
        dup2(null_fd, 1);
        dup2(null_fd, 2);
        execl(bin.c_str(), bin.c_str(), "--headless", "--keys", "k{poll 1000000000}z", (char*)nullptr);
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(pid, SIGHUP);
    // Longer than the half second after which a signal ends even a loop that never polls, so a HUP
    // that had been taken would show by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    int raw = 0;
    // With WNOHANG, waitpid returns 0 while the child is alive and would return its pid once it
    // had ended.
    EXPECT_EQ(waitpid(pid, &raw, WNOHANG), 0);  // still running
    // SIGTERM was not ignored, so it still ends the run with 143; this also keeps the child from
    // outliving the test.
    kill(pid, SIGTERM);
    ASSERT_EQ(waitpid(pid, &raw, 0), pid);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 128 + SIGTERM);
}
