// Port output and input as the programs call them.
#pragma once
#include "pc/adapter.h"

inline void outportb(int port, unsigned char value) { pc::vga_out(static_cast<uint16_t>(port), value); }
inline unsigned char inportb(int port) { return pc::vga_in(static_cast<uint16_t>(port)); }
