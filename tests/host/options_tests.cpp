/*
 * Tests the parsing of the host's command line into an Options value. Each test hands a list of
 * arguments to the local parse helper, which builds an argv from them, and then checks either the
 * filled fields or the error text. The fault tests rely on files of the system or on ones made in
 * a scratch folder, since file names are checked while the options are parsed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

#include "host/keyscript.h"
#include "host/options.h"

namespace {
// Builds argv from writable strings, as parse_options takes char pointers. args is a copy, so the
// pointers stay valid for the whole call. A null operand stands for a program that takes no file
// arguments.
bool parse(std::vector<std::string> args, host::Options* o, std::string* err, const char* operand = nullptr) {
    std::vector<char*> argv;
    static std::string name = "/x/bin/tarsel";
    argv.push_back(name.data());
    for (auto& a : args) argv.push_back(a.data());
    return host::parse_options(static_cast<int>(argv.size()), argv.data(), operand, o, err);
}
}  // namespace

TEST(Options, TheHostsOptions) {
    host::Options o;
    std::string err;
    ASSERT_TRUE(parse({"--headless", "--keys", "ab", "--shot", "a.png", "--shot", "b.TXT", "--scale", "3", "--fullscreen"}, &o, &err)) << err;
    // The program name is the last part of argv[0], without its folder.
    EXPECT_EQ(o.program, "tarsel");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "ab");
    // Repeated --shot options add up in the order given, and the file type is recognised in either
    // case.
    EXPECT_EQ(o.shots, (std::vector<std::string>{"a.png", "b.TXT"}));
    EXPECT_EQ(o.scale, 3);
    EXPECT_TRUE(o.fullscreen);
}

TEST(Options, FaultsGiveOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* part;
    } cases[] = {
        {{"--frob"}, "unknown option '--frob'"},
        {{"--keys"}, "'--keys' needs a value"},
        {{"--shot"}, "'--shot' needs a value"},
        {{"--shot", "a.bmp"}, "unknown file type"},
        {{"--scale", "0"}, "--scale"},
        {{"--scale", "2x"}, "--scale"},
        {{"--keys-file", "/nonexistent/file"}, "cannot read"},
        {{"extra"}, "takes no arguments"},
        {{"--speed", "0"}, "--speed"},
        {{"--speed", "fast"}, "--speed"},
        {{"--shot-dir", "/nonexistent"}, "not a folder"},
        {{"--shot-dir", "/etc/passwd"}, "not a folder"},
        {{"--record"}, "'--record' needs a value"},
    };
    // "2x" must fail as a whole: a number followed by other text is not cut down to the number.
    // "extra" fails because parse is called here without an operand name.
    for (const auto& c : cases) {
        host::Options o;
        std::string err;
        EXPECT_FALSE(parse(c.args, &o, &err));
        EXPECT_NE(err.find(c.part), std::string::npos) << err;
        // The host prints this text as one line, so it must not contain a line break.
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}

TEST(Options, WindowShotsRecordAndSpeed) {
    host::Options o;
    std::string err;
    ASSERT_TRUE(parse({"--integer", "--shot-dir", "/tmp", "--record", "r.keys", "--speed", "386"}, &o, &err)) << err;
    EXPECT_TRUE(o.integer);
    EXPECT_EQ(o.shot_dir, "/tmp");
    EXPECT_EQ(o.record, "r.keys");
    // 386 is stored as 400 while 25 below is kept as it is, so the value is not always taken
    // literally.
    EXPECT_EQ(o.speed, 400);
    ASSERT_TRUE(parse({"--speed", "25"}, &o, &err)) << err;
    EXPECT_EQ(o.speed, 25);
    EXPECT_EQ(host::Options{}.speed, 0);  // off unless asked
}

TEST(Options, OperandsForProgramsThatTakeThem) {
    host::Options o;
    std::string err;
    // The operand name makes the same kind of bare argument acceptable that is refused without it.
    ASSERT_TRUE(parse({"--headless", "pic.pcx"}, &o, &err, "FILE"));
    EXPECT_EQ(o.operands, (std::vector<std::string>{"pic.pcx"}));
}

// A key script file is a regular file of at most the script's size: a
// folder, a device or a FIFO (which would wait for a writer) is refused
// at once, with the reason.
TEST(Options, KeyScriptFilesThatAreNotScripts) {
    testing_support::ScratchDir dir("keysfile");
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big").string();
    std::ofstream(big).close();
    // Sets the length to one byte over the limit without writing that much data.
    std::filesystem::resize_file(big, host::kMaxScriptBytes + 1);
    struct Case {
        std::string file;
        const char* part;
    } cases[] = {
        {".", "cannot read key script file '.' (a folder)"},
        {"/dev/null", "(not a regular file)"},
        {fifo, "(not a regular file)"},
        {big, "is too large"},
        {"/nonexistent/file", "(No such file or directory)"},
    };
    // No process ever opens the FIFO for writing, so a plain blocking open would hang the test
    // here instead of failing it.
    for (const auto& c : cases) {
        host::Options o;
        std::string err;
        EXPECT_FALSE(parse({"--keys-file", c.file}, &o, &err)) << c.file;
        EXPECT_NE(err.find(c.part), std::string::npos) << err;
    }
}
