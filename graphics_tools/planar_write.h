/* The planar single-pixel write of the 640x350 16-colour screen, in the
 * register order that every copy of plot keeps: 12 port outputs, one read
 * and two writes of display memory. */
#pragma once
#include <cstdint>

#include "pc/ports.h"

inline void planar_write_pixel(int16_t x, int16_t y, int16_t color)
{
    const uint16_t offset = (uint16_t)((uint32_t)(int32_t)y * 80 + (uint32_t)(int32_t)x / 8);
    const uint8_t mask = (uint8_t)(0x80 >> (x & 7));

    outportb(0x3CE, 8); outportb(0x3CF, mask);            /* Bit Mask = the pixel */
    outportb(0x3C4, 2); outportb(0x3C5, 0x0F);            /* Map Mask = all planes */
    (void)pc::vga_read(offset);                                 /* load the latches */
    pc::vga_write(offset, 0x00);                                /* clear the pixel */
    outportb(0x3C4, 2); outportb(0x3C5, (uint8_t)color);  /* planes of the colour */
    pc::vga_write(offset, 0xFF);                                /* set its bits */
    outportb(0x3C4, 2); outportb(0x3C5, 0x0F);            /* rest state */
    outportb(0x3CE, 3); outportb(0x3CF, 0x00);
    outportb(0x3CE, 8); outportb(0x3CF, 0xFF);
}
