/* The firmware calls behind setMode and cls, on a register block of the
 * caller's: the tools module passes its global reg, Morvane and Brevix a
 * fresh block of their own. */
#pragma once
#include <cstdint>

#include "pc/bios.h"

inline void video_set_mode(union REGS* r, int16_t mode)
{
    r->h.ah = 0x00;                 /* set video mode */
    r->h.al = (uint8_t)mode;
    int86(0x10, r, r);
}

inline void video_cls(union REGS* r, int16_t color)
{
    r->h.ah = 0x06;                 /* scroll window up */
    r->h.al = 0x00;                 /* blank the whole window */
    r->h.bh = (uint8_t)color;
    r->h.ch = 0;
    r->h.cl = 0;
    r->x.dx = 0x184F;               /* row 24, column 79 */
    int86(0x10, r, r);
}
