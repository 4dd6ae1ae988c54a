// The shot files: PNG, raw indices and text, from the machine's display.
#pragma once
#include <functional>
#include <string>

#include "pc/display.h"

namespace host {

// Known endings: .png .idx .txt (case-insensitive).
bool shot_type_known(const std::string& file);
// Writes a shot of the screen as it is now; false and *error on failure.
bool write_shot(const std::string& file, std::string* error);
// What a PNG shot says of itself in text chunks: Program, Version, Keys
// (the key script that led to it).
struct ShotInfo {
    std::string program, version, keys;
};
// Sets what write_shot's PNG shots carry (asked at each shot).
void set_shot_info(std::function<ShotInfo()> info);

// An indexed PNG of the frame, with a pHYs chunk giving the pixel aspect
// that shows it at 4:3, and info's text chunks if given.
bool write_png(const std::string& file, const pc::Frame& frame, std::string* error, const ShotInfo* info = nullptr);
// pHYs's pixels per unit across and down for a 4:3 picture of w x h.
void pixel_aspect(int w, int h, uint32_t* per_unit_x, uint32_t* per_unit_y);
// The .txt content: 25 lines of the screen's characters in UTF-8.
std::string screen_text();

}  // namespace host
