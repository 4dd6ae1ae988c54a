/* Video modes, palettes and 256-colour pixels. */
#include "graphics_tools/ftools.h"
#include "graphics_tools/video_calls.h"
#include "pc/dos.h"
#include "pc/dos_names.h"

// Indexed by colour number 0 to 15; setEGApalette updates an entry whenever it sets a register.
unsigned char PALETTE[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                             0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
union REGS reg;
struct SREGS inreg;

void setMode(int16_t mode)
{
    video_set_mode(&reg, mode);
}

void cls(int16_t color)
{
    video_cls(&reg, color);
}

void setEGApalette(int16_t palette, int16_t color)
{
    PALETTE[palette & 0x0F] = (unsigned char)color;  /* record first */
    reg.x.ax = 0x1000;                               /* set one palette register */
    reg.h.bl = (uint8_t)palette;
    reg.h.bh = (uint8_t)color;
    int86(0x10, &reg, &reg);
}

void setVGAreg(int16_t reg_no, int16_t red, int16_t green, int16_t blue)
{
    reg.x.ax = 0x1010;                               /* set one colour register */
    reg.x.bx = (uint16_t)reg_no;
    // The firmware takes red in DH, green in CH and blue in CL, not in consecutive bytes.
    reg.h.dh = (uint8_t)red;
    reg.h.ch = (uint8_t)green;
    reg.h.cl = (uint8_t)blue;
    int86(0x10, &reg, &reg);
}

void setVGApalette(unsigned char* buffer)
{
    reg.x.ax = 0x1012;                               /* set a block of colour registers */
    // int86x loads segment registers from inreg, so it is filled with the current ones before ES
    // alone is replaced.
    segread(&inreg);
    inreg.es = FP_SEG(buffer);
    reg.x.dx = FP_OFF(buffer);
    reg.x.bx = 0;
    // All 256 registers are loaded from 0 at three bytes each, so buffer must hold 768 bytes.
    reg.x.cx = 256;
    int86x(0x10, &reg, &reg, &inreg);
}

void plot256(int16_t x, int16_t y, int16_t color)
{
    // x = 10, y = 2 gives 650; the last pixel of a 320x200 screen gives 63999, which still fits.
    const uint16_t offset = (uint16_t)(y * 320 + x);  /* 16-bit arithmetic */
    pc::vga_linear_write(offset, (uint8_t)color);
}
