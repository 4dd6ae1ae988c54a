/*
 * Gives each test a reset machine and plays the user at its keyboard. Keys reach the program in
 * two ways: type and type_codes push them into the keyboard buffer at once, while feed queues them
 * in g_feed, from which the wait hook hands over one per wait. The remaining helpers read the
 * emulated screen back.
 */
#include "tests/support/machine_fixture.h"

#include <deque>

#include "pc/adapter.h"
#include "pc/keyboard.h"
#include "pc/machine.h"

namespace testing_support {

namespace {
std::deque<uint16_t> g_feed;
// Pushes one key per wait; with the queue empty, the exception leaves the waiting program and
// reaches the test.
void no_key() {
    if (g_feed.empty()) throw NoKey{};
    pc::keyboard_push(g_feed.front());
    g_feed.pop_front();
}
[[noreturn]] void exit_throws(int status) { throw pc::ProgramExit{status}; }
}  // namespace

void MachineTest::SetUp() {
    g_feed.clear();
    pc::machine_reset();
    pc::hooks.wait = no_key;
    pc::hooks.poll = nullptr;
    pc::hooks.exit = exit_throws;
}

void MachineTest::TearDown() {
    pc::hooks.wait = nullptr;
    pc::hooks.poll = nullptr;
}

void MachineTest::type_codes(const std::vector<uint16_t>& codes) {
    for (uint16_t c : codes) ASSERT_TRUE(pc::keyboard_push(c));
}

void MachineTest::feed(const std::vector<uint16_t>& codes) { g_feed.insert(g_feed.end(), codes.begin(), codes.end()); }

void MachineTest::type(const std::string& text) {
    for (unsigned char ch : text) ASSERT_TRUE(pc::keyboard_push(pc::key_code_for_char(ch)));
}

std::string MachineTest::text_row(int row, int from, int to) {
    std::string s;
    // A text cell is two bytes, character then attribute: row 1, column 2 starts at (80 + 2) * 2 =
    // 164.
    for (int c = from; c <= to; ++c) s += static_cast<char>(pc::vga.text[(row * 80 + c) * 2]);
    return s;
}

std::vector<uint8_t> MachineTest::planar_screen() {
    std::vector<uint8_t> s(640 * 350);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) s[y * 640 + x] = pc::vga_planar_pixel(x, y);
    return s;
}

uint8_t MachineTest::attr_at(int col, int row) { return pc::vga.text[(row * 80 + col) * 2 + 1]; }

}  // namespace testing_support
