// Port output as the programs call it.
#pragma once
#include "pc/adapter.h"

inline void outportb(int port, unsigned char value) { pc::vga_out(static_cast<uint16_t>(port), value); }
