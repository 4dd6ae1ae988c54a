/* Planar 16-colour pixel access of the 640x350 screen (mode 16). Programs
 * that link only these (Brevix) include this header alone. */
#pragma once
#include <cstdint>

void plot(int16_t x, int16_t y, int16_t color);
int16_t plot_point(int16_t x, int16_t y, int16_t color);
uint8_t read_screen(uint32_t address, int16_t color_plane);
void display(uint32_t address, int16_t color_plane, uint8_t ch);
/* display() at count consecutive addresses from address, with the same
 * result in memory, latches and registers, stored a run at a time. */
void display_run(uint32_t address, int16_t color_plane, uint8_t ch, uint16_t count);
