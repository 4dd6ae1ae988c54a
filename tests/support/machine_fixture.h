// A freshly reset PC for each test; a blocking read with no key waiting
// throws NoKey instead of hanging, and exit throws pc::ProgramExit.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct NoKey {};

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Puts keys for the program (one code each).
    static void type_codes(const std::vector<uint16_t>& codes);
    // Keys handed over one at a time as the program waits (any number).
    static void feed(const std::vector<uint16_t>& codes);
    // Types text as US-keyboard keys ("\r" is Enter).
    static void type(const std::string& text);
    // Characters of text row `row` (0-based), columns from..to inclusive.
    static std::string text_row(int row, int from = 0, int to = 79);
    static uint8_t attr_at(int col, int row);
    // The colour index of every pixel of the 640x350 planar screen.
    static std::vector<uint8_t> planar_screen();
};

}  // namespace testing_support
