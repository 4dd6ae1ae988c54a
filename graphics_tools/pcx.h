/* The screen image file from memory, for readers that hold a file's bytes
 * already (tests, fuzzing, viewers). The file functions of ftools.h read
 * the file and call these. */
#pragma once
#include <cstddef>
#include <cstdint>

int16_t restore_screen_buffer(const uint8_t* data, size_t size, const char* file_name);
int16_t restore_parameters_buffer(const uint8_t* data, size_t size, const char* file_name);

/* The last message a screen image function printed ("" if none). */
extern char pcx_message[160];
/* Rows the last restore_screen decoded. */
extern int16_t pcx_rows_decoded;

/* The palette conversion: an EGA value to its red, green, blue bytes, and
 * three bytes back to the value. */
void ega_to_rgb(uint8_t value, uint8_t rgb[3]);
uint8_t rgb_to_ega(const uint8_t rgb[3]);

/* Encodes one row of bytes as the file holds it; returns the bytes made. */
size_t encode_row(const uint8_t* row, size_t n, uint8_t* out);
