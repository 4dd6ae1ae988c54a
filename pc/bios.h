// The video BIOS (INT 10h) and the interrupt call.
//
// Services (AH):
//   00h set mode (AL; bit 7 keeps memory)      02h set cursor (DH row, DL col)
//   03h read cursor (DH, DL; CH, CL shape)     06h scroll up (AL lines, BH fill,
//   08h read char/attribute at cursor              CH,CL - DH,DL window)
//   09h/0Ah write char (AL, BL, CX)            0Ch/0Dh write/read pixel (CX, DX, AL)
//   0Eh teletype (AL, BL)                      0Fh read mode
//   10h palette: AL=00h one register, 10h one DAC register, 12h a DAC block
//       from ES:DX.
// INT 16h: AH=00h/01h/02h/10h/11h (see keyboard.h).
// Other services and interrupts do nothing.
//
// The register block is the DOS one: word registers overlaid by byte
// registers, low byte first. Far addresses (ES:DX) are handles made by
// FP_SEG/FP_OFF for a host pointer (see farptr.h).
//
// Not modelled: display pages other than 0, cursor shape changes, fonts
// other than the ROM's, the BIOS data area.
#pragma once
#include <cstdint>

#include "pc/machine.h"

struct WORDREGS {
    uint16_t ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
    uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
    WORDREGS x;
    BYTEREGS h;
};
struct SREGS {
    uint16_t es, cs, ss, ds;
};

int int86(int intno, union REGS* inregs, union REGS* outregs);
int int86x(int intno, union REGS* inregs, union REGS* outregs, struct SREGS* segregs);
void segread(struct SREGS* segregs);

namespace pc {


void bios_reset();
int bios_columns();  // 80, or 40 in mode 19
int bios_rows();     // 25
void bios_set_mode(uint8_t al);
// Teletype output of one character (CR, LF, BS, BEL handled; wraps, scrolls).
void bios_tty(uint8_t ch, uint8_t gfx_colour = 7);
// Writes a character with attribute (text) or colour (graphics) at the cursor.
void bios_write_char(uint8_t ch, uint8_t attr, uint16_t count = 1);
// Scrolls rows top..bottom, cols left..right (cells, inclusive) up by lines.
void bios_scroll_up(int lines, uint8_t fill, int top, int left, int bottom, int right);
uint16_t bios_read_char_attr();
// Moves a cursor that lies outside the screen to the nearest cell.
void hold_cursor();

}  // namespace pc
