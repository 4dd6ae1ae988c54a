/*
 * Saves and loads parameter files in a scratch directory and compares their bytes, the globals and
 * the directory's contents. A file holds eight terminated strings, three 16-bit integers and five
 * floats. Injected faults make single steps of a save fail, to show that the old file survives and
 * that errno tells the reason. The fixture clears the globals and the faults first, so each test
 * states its own starting values.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "curve_generator/morvane.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/run_program.h"

using testing_support::MachineTest;
using testing_support::read_file;
using testing_support::ScratchDir;

class ParameterFileTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        // The faults are global, so one left set would make saves in a later test fail. They are
        // cleared again in TearDown, which also runs after a failed assertion.
        pc::file_faults_reset();
        for (auto& g : generator) g[0] = '\0';
        start_x = start_y = start_angle = 0;
        divisor = div2 = div3 = angle = first_line = 0;
    }
    void TearDown() override {
        pc::file_faults_reset();
        MachineTest::TearDown();
    }
    // Binary mode keeps the bytes as given. The stream is a temporary, so the file is closed
    // before write returns.
    static void write(const char* name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }
    // Counts every entry in the current directory, which is how the tests notice a leftover
    // temporary.
    static size_t files() {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()));
    }
    // Built before SetUp and destroyed after TearDown, so plain file names work throughout a test.
    testing_support::InScratchDir dir{"lsy"};
};

TEST_F(ParameterFileTest, EmptyStringsAndNumbersMake34Bytes) {
    ASSERT_TRUE(save_parameters("empty.lsy"));
    const std::string data = read_file("empty.lsy");
    // Eight terminators, three integers of 2 bytes and five floats of 4 bytes: 8 + 6 + 20 = 34.
    EXPECT_EQ(data, std::string(34, '\0'));
    EXPECT_EQ(files(), 1u);  // no temporary left
}

TEST_F(ParameterFileTest, RoundTrip) {
    std::strcpy(generator[0], "D--D--D");
    std::strcpy(generator[7], "T+b-{D");
    start_x = -150;
    start_y = 32767;
    start_angle = -32768;
    divisor = 3;
    div2 = 1.414214f;
    div3 = -0.5f;
    angle = 60;
    first_line = 300;
    ASSERT_TRUE(save_parameters("a.lsy"));
    const std::string data = read_file("a.lsy");
    // The two filled strings take 8 and 7 bytes with their terminators, the six empty ones a byte
    // each, and the numbers 26.
    EXPECT_EQ(data.size(), 8u + 7u + 6u + 26u);
    EXPECT_EQ(data.substr(0, 8), std::string("D--D--D\0", 8));
    // The numbers begin 26 bytes before the end with start_x; -150 is 0xFF6A, stored low byte
    // first.
    EXPECT_EQ(data.substr(data.size() - 26, 2), std::string("\x6a\xff", 2));  // -150
    // Cleared so that the checks on the strings, start_x and first_line can pass only through the
    // load.
    for (auto& g : generator) g[0] = '\0';
    start_x = 0;
    first_line = 0;
    ASSERT_TRUE(load_parameters("a.lsy"));
    EXPECT_STREQ(generator[0], "D--D--D");
    EXPECT_STREQ(generator[7], "T+b-{D");
    EXPECT_EQ(start_x, -150);
    EXPECT_EQ(start_y, 32767);
    EXPECT_EQ(start_angle, -32768);
    EXPECT_EQ(div2, 1.414214f);
    EXPECT_EQ(first_line, 300.0f);
}

// A short file still loads: it sets the fields it reaches, and the others keep the values they
// had. Hence 7 and 9.0 reappear as expected results wherever the bytes run out early. In the
// string of 200 characters, 127 are kept and the other 73 are skipped, so generator[1] comes out
// empty instead of receiving them.
TEST_F(ParameterFileTest, TruncatedAndOversizedFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* g0;
        const char* g1;
        int16_t sx;
        float fl;
    } cases[] = {
        {"ends inside the strings", std::string("AB\0C", 4), "AB", "C", 7, 9.0f},
        {"ends after the strings", std::string(8, '\0'), "", "", 7, 9.0f},
        {"ends inside start_x", std::string(8, '\0') + "\x05", "", "", 5, 9.0f},
        {"ends inside the floats", std::string(8, '\0') + std::string("\x01\x00", 2) + std::string(10, '\0'), "", "", 1, 9.0f},
        {"a string of 200 characters", std::string(200, 'F') + std::string(1, '\0') + std::string(7, '\0') + std::string(26, '\0'),
         nullptr, "", 0, 0.0f},
        {"empty file", "", "keep", "keep1", 7, 9.0f},
    };
    for (const auto& c : cases) {
        // Preset again for each case, because the previous one has overwritten them.
        std::strcpy(generator[0], "keep");
        std::strcpy(generator[1], "keep1");
        start_x = 7;
        first_line = 9.0f;
        write("t.lsy", c.bytes);
        EXPECT_TRUE(load_parameters("t.lsy")) << c.what;
        // A null g0 means that only the length is checked.
        if (c.g0) EXPECT_STREQ(generator[0], c.g0) << c.what;
        else EXPECT_EQ(std::strlen(generator[0]), 127u) << c.what;
        EXPECT_STREQ(generator[1], c.g1) << c.what;
        EXPECT_EQ(start_x, c.sx) << c.what;
        EXPECT_EQ(first_line, c.fl) << c.what;
    }
    // Only a file that cannot be opened counts as a failure.
    EXPECT_FALSE(load_parameters("missing.lsy"));
}

// Each fault hits a different step of the save, and after each the old bytes must be intact with
// no second file beside them. The new contents are 11 + 7 + 26 = 44 bytes, so a fault at byte 3
// strikes in the first string and one at byte 30 among the numbers. A write_at of -1 leaves
// writing alone.
TEST_F(ParameterFileTest, AFailedSaveLeavesTheOldFileAndNoTemporary) {
    std::strcpy(generator[0], "OLD");
    ASSERT_TRUE(save_parameters("keep.lsy"));
    const std::string before = read_file("keep.lsy");
    std::strcpy(generator[0], "NEW VALUES");
    struct Fault {
        const char* what;
        long write_at;
        bool close, rename, open;
    } faults[] = {{"write", 3, false, false, false},
                  {"late write", 30, false, false, false},
                  {"close", -1, true, false, false},
                  {"rename", -1, false, true, false},
                  {"open", -1, false, false, true}};
    for (const auto& f : faults) {
        pc::file_faults_reset();
        pc::file_faults.fail_write_at_byte = f.write_at;
        pc::file_faults.fail_close = f.close;
        pc::file_faults.fail_rename = f.rename;
        pc::file_faults.fail_open_write = f.open;
        EXPECT_FALSE(save_parameters("keep.lsy")) << f.what;
        EXPECT_EQ(read_file("keep.lsy"), before) << f.what;
        EXPECT_EQ(files(), 1u) << f.what;
    }
    pc::file_faults_reset();
    // The same save succeeds once the faults are gone, so the failures above came from them.
    ASSERT_TRUE(save_parameters("keep.lsy"));
    EXPECT_EQ(read_file("keep.lsy").substr(0, 11), std::string("NEW VALUES\0", 11));
}

TEST_F(ParameterFileTest, ASaveKeepsTheModeFollowsLinksAndIsNotBlockedByStaleTemporaries) {
    namespace fs = std::filesystem;
    std::strcpy(generator[0], "FIRST");
    ASSERT_TRUE(save_parameters("private.lsy"));
    // Narrowed to the owner, so a save that made a new file with default permissions would show up
    // below.
    fs::permissions("private.lsy", fs::perms::owner_read | fs::perms::owner_write);
    // Ten leftovers of an older way of saving, and one of the present way.
    for (int n = 0; n < 10; ++n) write(("private.lsy." + std::to_string(n) + "$$").c_str(), "stale");
    std::strcpy(generator[0], "SECOND");
    ASSERT_TRUE(save_parameters("private.lsy"));
    EXPECT_EQ(read_file("private.lsy").substr(0, 7), std::string("SECOND\0", 7));
    EXPECT_EQ(fs::status("private.lsy").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // The old leftovers are neither used nor removed.
    for (int n = 0; n < 10; ++n) EXPECT_EQ(read_file("private.lsy." + std::to_string(n) + "$$"), "stale");

    // Through a chain of two links, the first relative: the links stay links
    // and the file at the end gets the new contents.
    fs::create_directory("real");
    // The file moves with its permissions, which the check after the save through the links relies
    // on.
    fs::rename("private.lsy", "real/curve.lsy");
    fs::create_symlink("real/curve.lsy", "mid.lsy");
    fs::create_symlink("mid.lsy", "top.lsy");
    std::strcpy(generator[0], "THIRD");
    ASSERT_TRUE(save_parameters("top.lsy"));
    EXPECT_TRUE(fs::is_symlink("top.lsy"));
    EXPECT_TRUE(fs::is_symlink("mid.lsy"));
    EXPECT_EQ(read_file("real/curve.lsy").substr(0, 6), std::string("THIRD\0", 6));
    EXPECT_EQ(fs::status("real/curve.lsy").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // Counted in "real" because a temporary made next to the target would lie there, not beside
    // the link.
    EXPECT_EQ(std::distance(fs::directory_iterator("real"), fs::directory_iterator()), 1);  // no temporary beside it

    // A dangling link makes its target.
    fs::create_symlink("real/new.lsy", "dangling.lsy");
    ASSERT_TRUE(save_parameters("dangling.lsy"));
    EXPECT_TRUE(fs::is_symlink("dangling.lsy"));
    EXPECT_EQ(read_file("real/new.lsy").substr(0, 6), std::string("THIRD\0", 6));
}

// The first two cases fail because of the path, the other two through injected faults; each must
// leave its own errno for the caller.
TEST_F(ParameterFileTest, AFailedSaveSaysWhy) {
    struct Case {
        const char* what;
        const char* name;
        long write_at;
        bool close, rename;
        int err;
    } cases[] = {{"missing folder", "nowhere/x.lsy", -1, false, false, ENOENT},
                 {"a folder under the name", "folder.lsy", -1, false, false, EISDIR},
                 {"full disk", "x.lsy", 5, false, false, ENOSPC},
                 {"close", "x.lsy", -1, true, false, EIO}};
    // Has to exist before the loop, since the second case saves onto this name.
    std::filesystem::create_directory("folder.lsy");
    for (const auto& c : cases) {
        pc::file_faults_reset();
        pc::file_faults.fail_write_at_byte = c.write_at;
        pc::file_faults.fail_close = c.close;
        pc::file_faults.fail_rename = c.rename;
        // Cleared so that an error from the case before cannot satisfy the check.
        errno = 0;
        EXPECT_FALSE(save_parameters(c.name)) << c.what;
        EXPECT_EQ(errno, c.err) << c.what;
    }
}
