// Pictures of the screen: the frame both hosts show, and the shot files.
//
// render_frame gives the screen as the window shows it at scale 1, as
// colour indices and a palette of 8-bit RGB:
//   text mode  720x400, 9x16 cells, 16 colours (palette registers -> DAC),
//              blink off (attribute bit 7 is a bright background)
//   mode 16    640x350, 16 colours (palette registers -> DAC)
//   mode 19    320x200, 256 colours (DAC); with an overlay (any planar
//              pixel set) 640x400, the overlay's rows scaled from 350 to
//              400 and drawn over the picture where its colour is not 0.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> index;          // width * height
    std::vector<uint8_t> palette;        // 3 * colours, 8-bit RGB
    int colours = 0;
};

inline uint8_t dac_to_8bit(uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

// Renders the screen; with cursor_visible, the text cursor is drawn too.
void render_frame(Frame* frame, bool cursor_visible = false);
bool overlay_in_use();

// Known endings: .png .idx .txt (case-insensitive).
bool shot_type_known(const std::string& file);
// Writes a shot; false and *error on failure.
bool write_shot(const std::string& file, std::string* error);
bool write_png(const std::string& file, const Frame& frame, std::string* error);
// The .txt content: 25 lines of the screen's characters in UTF-8.
std::string screen_text();

}  // namespace host
