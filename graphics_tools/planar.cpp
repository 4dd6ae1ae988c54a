/* Planar 16-colour pixel access: plot, plot_point, read_screen, display. */
#include "graphics_tools/ftools.h"
#include "graphics_tools/planar_write.h"
#include "pc/dos.h"
#include "pc/dos_names.h"

void plot(int16_t x, int16_t y, int16_t color)
{
    planar_write_pixel(x, y, color);
}

int16_t plot_point(int16_t x, int16_t y, int16_t color)
{
    // Eighty bytes make a row and eight pixels a byte, leftmost pixel in the top bit: x = 10, y =
    // 2 gives offset 161 and mask 0x20.
    const uint16_t offset = (uint16_t)((uint32_t)(int32_t)y * 80 + (uint32_t)(int32_t)x / 8);
    const uint8_t mask = (uint8_t)(0x80 >> (x & 7));
    int16_t old_color = 0;
    int16_t index;

    // Each plane holds one bit of the colour, so a pixel set in planes 0 and 2 reads back as 5.
    for (index = 0; index < 4; index++) {
        outportb(0x3CE, 4); outportb(0x3CF, (unsigned char)index);  /* Read Map Select */
        outportb(0x3CE, 5); outportb(0x3CF, 0);                     /* Graphics Mode */
        if (pc::vga_read(offset) & mask)
            old_color |= (int16_t)(1 << index);
    }
    // The write replaces the pixel in all four planes, so the old colour must be collected before
    // it.
    planar_write_pixel(x, y, color);
    return old_color;
}

uint8_t read_screen(uint32_t address, int16_t color_plane)
{
    outportb(0x3CE, 4); outportb(0x3CF, (unsigned char)color_plane);
    outportb(0x3CE, 5); outportb(0x3CF, 0);
    return pc::vga_read((uint16_t)address);
}

void display(uint32_t address, int16_t color_plane, uint8_t ch)
{
    (void)pc::vga_read((uint16_t)address);           /* latches from the screen */
    outportb(0x3C4, 2); outportb(0x3C5, (unsigned char)(1 << color_plane));
    pc::vga_write((uint16_t)address, ch);
}

void display_run(uint32_t address, int16_t color_plane, uint8_t ch, uint16_t count)
{
    // Returning ahead of the port writes leaves the Map Mask as it was; a non-empty run leaves it
    // on the one plane.
    if (count == 0)
        return;
    outportb(0x3C4, 2); outportb(0x3C5, (unsigned char)(1 << color_plane));
    pc::vga_read_write_run((uint16_t)address, count, ch);
}
