// The shot files: PNG, raw indices and text, from the machine's display.
#pragma once
#include <string>

#include "pc/display.h"

namespace host {

// Known endings: .png .idx .txt (case-insensitive).
bool shot_type_known(const std::string& file);
// Writes a shot of the screen as it is now; false and *error on failure.
bool write_shot(const std::string& file, std::string* error);
bool write_png(const std::string& file, const pc::Frame& frame, std::string* error);
// The .txt content: 25 lines of the screen's characters in UTF-8.
std::string screen_text();

}  // namespace host
