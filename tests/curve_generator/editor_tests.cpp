/*
 * Drives the parameter form with queued keystrokes, then checks the simulated text screen and the
 * global parameters that the form writes back. The fixture sets known values before each test, and
 * run ends every key list with Enter so that the editor returns. Globals persist between several
 * runs inside one test, so later expectations build on earlier edits. The last test feeds damaged
 * parameter files through the same form.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>

#include "curve_generator/morvane.h"
#include "tests/support/machine_fixture.h"

using testing_support::MachineTest;

namespace {
// BIOS key words: the scan code is in the high byte and the character in the low one. Arrows carry
// no character, so their low byte is 0.
constexpr uint16_t kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00, kEnter = 0x1C0D, kBs = 0x0E08;
}

class EditorTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        // The form is printed on the text screen, so text mode has to be set before any editing.
        setMode(3);
        for (auto& g : generator) g[0] = '\0';
        std::strcpy(generator[0], "D--D--D");
        std::strcpy(generator[2], "D+D--D+D");
        start_x = -150;
        start_y = 60;
        start_angle = 90;
        divisor = 3;
        // This value and the next have more than six decimals, so the rounding done by the form
        // becomes visible.
        div2 = 1.4142135f;
        div3 = 0.0000004f;
        angle = 60;
        first_line = 300;
    }
    // Text of the form at window column col, row row (both 1-based).
    static std::string at(int col, int row, int n) { return text_row(row + 3, col + 1, col + n); }
    // Takes the list by value because Enter is added to it.
    static void run(std::vector<uint16_t> keys) {
        keys.push_back(kEnter);
        feed(keys);
        edit_parameters();
    }
};

TEST_F(EditorTest, PrintsTheFormInItsWindow) {
    // No key is queued, so the editor prints the form and throws at its first read, which leaves
    // the fresh screen to inspect.
    EXPECT_THROW(edit_parameters(), testing_support::NoKey);
    EXPECT_EQ(at(3, 1, 24), "Edit L System parameters");
    EXPECT_EQ(at(3, 2, 44), "Use arrows to move cursor, 'Enter' to exit: ");
    EXPECT_EQ(at(5, 3, 18), "Initiator: D--D--D");
    EXPECT_EQ(at(5, 5, 33), "D generator (draw line): D+D--D+D");
    EXPECT_EQ(at(5, 11, 27), "Starting X coordinate: -150");
    EXPECT_EQ(at(5, 14, 17), "Divisor: 3.000000");
    EXPECT_EQ(at(5, 15, 24), "Second divisor: 1.414214");
    EXPECT_EQ(at(5, 16, 23), "Third divisor: 0.000000");
    EXPECT_EQ(at(5, 18, 23), "Line length: 300.000000");
    EXPECT_EQ(attr_at(2, 4), 0x1E);   // yellow on blue
    EXPECT_EQ(attr_at(77, 21), 0x1E);
    // The label "Initiator: " has 11 characters and starts at column 5, so the value starts at 16.
    EXPECT_EQ(pc::bios.cursor_col, 16 + 1);  // on the initiator's value
    EXPECT_EQ(pc::bios.cursor_row, 3 + 3);
}

TEST_F(EditorTest, EnterAtOnceGivesTheParametersBackRounded) {
    std::strcpy(generator[3], "F F");  // a blank cuts it
    run({});
    EXPECT_STREQ(generator[0], "D--D--D");
    EXPECT_STREQ(generator[2], "D+D--D+D");
    EXPECT_STREQ(generator[3], "F");
    EXPECT_EQ(start_x, -150);
    EXPECT_EQ(start_y, 60);
    EXPECT_EQ(start_angle, 90);
    EXPECT_EQ(divisor, 3.0f);
    EXPECT_EQ(div2, 1.414214f);
    EXPECT_EQ(div3, 0.0f);
    // Enter's low byte, 0x0D.
    EXPECT_EQ(key, 13);
}

TEST_F(EditorTest, CursorMovesWrapAndTypingOverwrites) {
    // Up from line 0 lands on line 15 at column 18.
    run({kUp, '5', '0', '0'});
    EXPECT_EQ(first_line, 500.0f);
    // Down from line 15 lands on line 0.
    run({kUp, kDown, 'X'});
    EXPECT_STREQ(generator[0], "X--D--D");
    // Right moves over, typing overwrites, Left and Backspace move back.
    run({kDown, kDown, kRight, kRight, 'Q', kLeft, kBs, 'Z'});
    EXPECT_STREQ(generator[2], "DZQ--D+D");
    // Left or Backspace at the first column of a value does nothing.
    run({kDown, kBs, kLeft, 'A'});
    EXPECT_STREQ(generator[1], "A");
}

TEST_F(EditorTest, BlanksCutValuesAndNumbersConvert) {
    run({kDown, kDown, kRight, kRight, kRight, ' '});
    EXPECT_STREQ(generator[2], "D+D");
    // The blank ends the stored value, but the characters after it remain on the screen.
    EXPECT_EQ(at(5, 5, 33), "D generator (draw line): D+D -D+D");
    // A value blanked out, or one that starts with a letter, becomes 0.
    run({kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, ' ', ' ', ' ', ' '});  // start_x blanked
    EXPECT_EQ(start_x, 0);
    run({kUp, kUp, 'x'});  // angle (line 14): "x0.000000"
    EXPECT_EQ(angle, 0.0f);
}

TEST_F(EditorTest, TypingStopsAtTheWindowsEdge) {
    std::vector<uint16_t> keys;
    for (int i = 0; i < 70; ++i) keys.push_back('a');
    run(keys);
    // Of the 70 keys only 61 find a column.
    EXPECT_EQ(std::strlen(generator[0]), 76u - 16u + 1u);  // columns 16 to 76
    // Row 6 is the screen row of the initiator, the line being typed on.
    EXPECT_EQ(attr_at(79, 6), 0x07);  // nothing written beyond the window
    EXPECT_EQ(text_row(6, 78, 79), "  ");
}

TEST_F(EditorTest, LongGeneratorsSurviveTheForm) {
    const std::string long127(127, 'F');
    std::strcpy(generator[7], long127.c_str());
    run({});
    EXPECT_EQ(std::string(generator[7]), long127);  // the part beyond the edge is kept
    // Cutting it on the screen drops the hidden part.
    run({kDown, kDown, kDown, kDown, kDown, kDown, kDown, kRight, kRight, ' '});
    EXPECT_STREQ(generator[7], "FF");
}

TEST_F(EditorTest, NumberFieldsLongerThanTheBuffer) {
    std::vector<uint16_t> keys;
    for (int i = 0; i < 11; ++i) keys.push_back(kDown);  // divisor, column 14
    // Columns 14 to 76 hold 63 characters, so the digits fill the field up to the edge.
    for (int i = 0; i < 63; ++i) keys.push_back('1');
    run(keys);
    EXPECT_TRUE(std::isfinite(divisor));
    EXPECT_GT(divisor, 1e30f);  // 62 digits taken, held at the float's largest
}

TEST_F(EditorTest, ControlCodesShowAsGlyphs) {
    // Tab and bell are stored as characters in the first two places instead of acting as controls.
    run({0x0009, 0x0007});
    EXPECT_EQ(static_cast<uint8_t>(generator[0][0]), 9);
    EXPECT_EQ(static_cast<uint8_t>(generator[0][1]), 7);
    EXPECT_STREQ(generator[0] + 2, "-D--D");
}

namespace {
// A parameter file's bytes: the strings, then the numbers given.
std::string lsy(const std::vector<std::string>& strings, int16_t sx, int16_t sy, int16_t sa, const float f[5]) {
    std::string out;
    for (const auto& s : strings) out += s + std::string(1, '\0');
    auto raw = [&](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
    raw(&sx, 2);
    raw(&sy, 2);
    raw(&sa, 2);
    raw(f, 20);
    return out;
}
// The floats are kept as raw bits, so a NaN equals itself and 0 differs from -0 when two snapshots
// are compared.
struct Snapshot {
    std::string g[8];
    int16_t sx, sy, sa;
    uint32_t f[5];
    bool operator==(const Snapshot&) const = default;
};
Snapshot snapshot() {
    Snapshot s;
    for (int i = 0; i < 8; ++i) s.g[i] = generator[i];
    s.sx = start_x;
    s.sy = start_y;
    s.sa = start_angle;
    const float* fs[5] = {&divisor, &div2, &div3, &angle, &first_line};
    for (int i = 0; i < 5; ++i) std::memcpy(&s.f[i], fs[i], 4);
    return s;
}
}  // namespace

// The first pass through the form may round or limit what the file brought in. A second pass must
// then change nothing, which shows that the form can read back whatever it prints.
TEST_F(EditorTest, BadParameterFilesThroughTheEditor) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float denormal = std::numeric_limits<float>::denorm_min(), huge = std::numeric_limits<float>::max();
    const float plain[5] = {3, 1, 1, 60, 300};
    const std::vector<std::string> eight(8, "D+D");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one byte", "D"},
        {"a string of 127", lsy({std::string(127, 'F')}, 0, 0, 0, plain)},
        {"a string of 128", lsy({std::string(128, 'F')}, 0, 0, 0, plain)},
        {"a string of 64 KiB", lsy({std::string(65536, 'F')}, 0, 0, 0, plain)},
        {"control codes in a generator", lsy({"D\n+\tD\x01\x1b"}, 0, 0, 0, plain)},
        {"NaN everywhere", lsy(eight, 0, 0, 0, std::array<float, 5>{nan, nan, nan, nan, nan}.data())},
        {"infinities", lsy(eight, 0, 0, 0, std::array<float, 5>{inf, -inf, inf, -inf, inf}.data())},
        {"denormals", lsy(eight, 0, 0, 0, std::array<float, 5>{denormal, denormal, denormal, denormal, denormal}.data())},
        {"huge", lsy(eight, 0, 0, 0, std::array<float, 5>{huge, -huge, huge, -huge, huge}.data())},
        {"-32768 in the integers", lsy(eight, -32768, -32768, -32768, plain)},
        {"0 in the integers", lsy(eight, 0, 0, 0, plain)},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    const std::string whole = lsy(eight, -150, 60, 90, plain);
    // Eight strings of 4 bytes and 26 bytes of numbers make 58, so the cuts run from 1 to 57 and
    // end inside every field.
    for (size_t cut = 1; cut < whole.size(); ++cut) all.push_back({"cut", whole.substr(0, cut)});
    for (const auto& c : all) {
        load_parameters_buffer(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        setMode(3);
        feed({kEnter});
        edit_parameters();
        const Snapshot once = snapshot();
        // 127 characters and the terminator fill 128 bytes.
        for (int i = 0; i < 8; ++i) EXPECT_LE(once.g[i].size(), 127u) << c.what;
        setMode(3);
        feed({kEnter});
        edit_parameters();
        EXPECT_EQ(snapshot(), once) << c.what << " (a second pass changed the values)";
    }
    // Control codes survive the form as they were.
    load_parameters_buffer(reinterpret_cast<const uint8_t*>(cases[5].bytes.data()), cases[5].bytes.size());
    setMode(3);
    feed({kEnter});
    edit_parameters();
    EXPECT_STREQ(generator[0], "D\n+\tD\x01\x1b");
}
