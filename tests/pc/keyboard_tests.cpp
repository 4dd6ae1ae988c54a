/*
 * Checks the keyboard buffer and the bios reads that take keys from it. A key is one 16-bit code
 * with the scan code in the high byte and the character in the low byte. Codes enter at the back,
 * or at the front when a key is put back, and a read either filters enhanced codes or passes them
 * through.
 */
#include <gtest/gtest.h>

#include "pc/keyboard.h"
#include "tests/support/machine_fixture.h"

using namespace pc;
using testing_support::MachineTest;

class KeyboardTest : public MachineTest {};

TEST_F(KeyboardTest, BufferHoldsFifteenKeysInOrder) {
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(keyboard_push(static_cast<uint16_t>(0x1E61 + i)));
    // A sixteenth key is refused and the queued ones stay untouched.
    EXPECT_FALSE(keyboard_push(0x1F73));
    EXPECT_EQ(bios_read_key(false), 0x1E61);
    // The read above freed one place, so the buffer can take this key at its front.
    EXPECT_TRUE(keyboard_push_front(0x0231));
    EXPECT_EQ(bios_read_key(false), 0x0231);
    EXPECT_EQ(bios_read_key(false), 0x1E62);
}

TEST_F(KeyboardTest, StandardReadFiltersEnhancedKeys) {
    type_codes({0x8500, 0x48E0, 0xE00D, 0xE02F, 0x1E61});
    EXPECT_EQ(bios_read_key(false), 0x4800);  // F11 thrown away, grey Up's E0 cleared
    // The grey Enter and slash arrive with E0h as scan code, and the standard read gives them the
    // codes of the main keys, 1C0Dh and 352Fh.
    EXPECT_EQ(bios_read_key(false), 0x1C0D);
    EXPECT_EQ(bios_read_key(false), 0x352F);
    EXPECT_EQ(bios_read_key(false), 0x1E61);
    type_codes({0x8500});
    // The enhanced read returns the same F11 code that the standard one dropped.
    EXPECT_EQ(bios_read_key(true), 0x8500);
}

TEST_F(KeyboardTest, PeekLeavesTheKeyAndBlockingReadWithNothingWaits) {
    uint16_t code = 0;
    EXPECT_FALSE(bios_peek_key(false, &code));
    type_codes({0x3920});
    EXPECT_TRUE(bios_peek_key(false, &code));
    EXPECT_EQ(code, 0x3920);
    EXPECT_EQ(bios_read_key(false), 0x3920);
    // An empty buffer would block for good, so the fixture throws instead of waiting.
    EXPECT_THROW(bios_read_key(false), testing_support::NoKey);
}

TEST(KeyCodes, UsKeyboardCodesForCharacters) {
    // Shift changes only the character byte: 'a' and 'A' share scan code 1Eh, and '1' and '!'
    // share 02h.
    struct Case {
        char ch;
        uint16_t code;
    } cases[] = {{'a', 0x1E61}, {'A', 0x1E41}, {'1', 0x0231}, {' ', 0x3920}, {'!', 0x0221}, {'@', 0x0340},
                 {'-', 0x0C2D}, {'_', 0x0C5F}, {'.', 0x342E}, {'/', 0x352F}, {'?', 0x353F}, {'{', 0x1A7B},
                 {'}', 0x1B7D}, {'\\', 0x2B5C}, {'|', 0x2B7C}, {'`', 0x2960}, {'~', 0x297E}, {'"', 0x2822},
                 {';', 0x273B}, {'z', 0x2C7A}, {'m', 0x326D}, {'\r', 0x1C0D}, {'\x08', 0x0E08}, {'\x1b', 0x011B}};
    for (const auto& c : cases) EXPECT_EQ(key_code_for_char(static_cast<uint8_t>(c.ch)), c.code) << c.ch;
}
