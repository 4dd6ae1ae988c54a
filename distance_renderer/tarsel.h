/* Tarsel: the distance estimate of the Mandelbrot set on the 320x200
 * 256-colour screen, its distance data file, and the pick cursor. */
#pragma once
#include <cstdint>

#include "graphics_tools/ftools.h"

constexpr int16_t maxcol = 319;              /* last column of mode 19 */
constexpr int16_t maxrow = 199;              /* last row */

/* render driver */
extern double deltaP, deltaQ;
extern float delta;
extern double p, q;
extern int16_t col, row;
extern char filename1[13];
extern char file_name[16];                   /* room for two inserted counter digits */
extern char* ptr;

/* distance estimator */
extern double max_size;
extern double x, y;
extern int16_t index;

/* distance data file */
extern int16_t scale_factor;

void fractal();
double mdist();
void screen_save();
int16_t readPixel(int16_t x, int16_t y);

/* The output name that main builds from the typed name. */
void build_file_name(const char* typed, char* out);

/* Where the two-digit counter of a name sits: the two characters right
 * before its last '.', inserting "00" there when they are not digits.
 * Returns the index of the tens digit, or -1 when the name has no room. */
int16_t counter_position(char* name, int16_t size);

/* What screen_save last did, for the message and for tests. */
enum SaveResult { SAVE_WRITTEN, SAVE_ALL_TAKEN, SAVE_CANNOT_CREATE, SAVE_WRITE_FAILED, SAVE_BAD_NAME };
extern SaveResult save_result;

/* The colour of a distance measured in pixel heights, and the length of
 * an interpolated run. */
int16_t distance_color(double quotient);
int16_t run_length(double quotient);
