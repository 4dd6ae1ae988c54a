/* Morvane: L-system curves. A parameter file of eight production strings
 * and eight numbers, an editor in place on the text screen, and a turtle
 * that draws the curve one level of substitution deeper at each Enter. */
#pragma once
#include <cstdint>

#include "pc/dos.h"

/* the parameter set and the generators */
extern char generator[11][128];
extern int16_t length[12];
extern int16_t start_x, start_y, start_angle;
extern float divisor, div2, div3, angle, first_line;

/* the main cycle */
extern char filename[32];
extern int16_t level, key;
extern int ch;

/* the editor */
extern const int16_t cursor_pos[16];
extern int16_t k, cursor_x, cursor_y;
extern char buffer[64];

/* the turtle */
extern float turtle_x, turtle_y, turtle_theta;
extern float store_x[32], store_y[32], store_theta[32];
extern int16_t index;

/* the line */
extern uint32_t PATTERN;
extern int16_t LINEWIDTH;

constexpr int16_t kMaxLevel = 1000;          /* deepest drawing (stack bound) */

void setMode(int16_t mode);
void cls(int16_t color);

/* parameter file: 1 when the file was opened */
int load_parameters(const char* name);
/* the same from a file's bytes in memory */
void load_parameters_buffer(const uint8_t* data, size_t size);
/* writes name through a temporary file beside it; 1 when saved */
int save_parameters(const char* name);

void edit_parameters();
uint8_t read_char_from_screen(int16_t x, int16_t y);

void derive_generators();
void generate(int16_t type, float X1, float Y1, float X2, float Y2, float line_dim, int16_t level);
void step(int16_t type, int16_t level, float turtle_r);
void turn(float angle);

void drawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color);
void plot(int16_t x, int16_t y, int16_t color);
