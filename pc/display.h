// What the monitor shows: the machine hands a host a frame and tells it
// when the picture changed; the host only scales, presents and encodes.
//
// display_frame gives the screen at scale 1 as colour indices and a
// palette of 8-bit RGB:
//   text mode  720x400, 9x16 cells, 16 colours (palette registers -> DAC),
//              blink off (attribute bit 7 is a bright background); the
//              cursor (two bottom lines of its cell) when asked for
//   mode 16    640x350, 16 colours (palette registers -> DAC)
//   mode 19    320x200, 256 colours (DAC); with an overlay (any planar
//              pixel set) 640x400, the overlay's rows scaled from 350 to
//              400 and drawn over the picture where its colour is not 0.
//
// Threads: a host may take frames on a thread of its own while the program
// writes display memory. A frame caught in the middle of a change is
// accepted: the change has marked the display as changed, so the next
// frame shows it whole.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> index;    // width * height
    std::vector<uint8_t> palette;  // 3 * colours, 8-bit RGB
    int colours = 0;
};

// A 6-bit DAC level as 8 bits (0x3F gives 0xFF).
inline uint8_t dac_to_8bit(uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

void display_frame(Frame* frame, bool cursor_visible = false);
bool display_overlay_in_use();
// True once after any change that can alter the picture (and at the start).
bool display_changed();
// Whether the text cursor is shown (text mode).
bool display_text_cursor();
// The characters on the screen, 25 rows of display_columns() each (the
// text cells, or in graphics modes what the BIOS wrote), in CP437.
int display_columns();
uint8_t display_char(int row, int col);
// The raw picture: mode 19 64 000 indices, mode 16 224 000 (one a pixel),
// text mode the 4 000 bytes of characters and attributes.
std::vector<uint8_t> display_raw();

}  // namespace pc
