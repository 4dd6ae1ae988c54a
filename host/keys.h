// Keys as every host sees them, whatever delivers them (SDL, a browser):
// typed text to BIOS keyboard codes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// A typed character (one Unicode code point) as the US-keyboard key that
// makes it; CP437 for the characters beyond ASCII that it has; 0 if none.
uint16_t bios_code_for_text(uint32_t code_point);

// The BIOS codes of typed UTF-8 text, a character at a time (those that
// give none are left out).
std::vector<uint16_t> bios_codes_for_utf8(const char* utf8);

}  // namespace host
