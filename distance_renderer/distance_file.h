/* Reading a distance data file back: the height field over a Tarsel
 * picture. */
#pragma once
#include <cstddef>
#include <cstdint>

/* From the file's bytes: 1 and heights[x][y] (0-255) when the header is
 * 319, 199, 255, the file is 128 006 bytes and every value lies in 0-255;
 * 0 and the heights untouched otherwise. */
int16_t read_distance_data(const uint8_t* data, size_t size, uint8_t heights[320][200]);
/* The same from a file: 0 also when it cannot be read. */
int16_t read_distance_file(const char* name, uint8_t heights[320][200]);
