// The ROM fonts of the VGA BIOS, CP437 order, one byte per glyph row
// (bit 7 the leftmost pixel). Embedded at build time from the vgabios
// package.
#pragma once

extern const unsigned char font_8x8[256 * 8];
extern const unsigned char font_8x14[256 * 14];
extern const unsigned char font_8x16[256 * 16];
