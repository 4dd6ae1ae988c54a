/* FTOOLS: modes, palettes, pixels, the screen image file and the cursor.
 *
 * Linked into every program that uses the module: the video primitives of
 * the 256-colour and the planar 16-colour screens, and the program-wide
 * fractal parameters that the cursor sets and the screen image file keeps.
 */
#pragma once
#include <cstdint>

#include "pc/dos.h"

/* ---- program-wide fractal parameters (defined in params.cpp) ---- */
extern double XMax, XMin, YMax, YMin;
extern double Pval, Qval, TXMax, TXMin, TYMax, TYMin;
extern double a, b, c, d, e, f, g, h;
extern double start_x, start_y;
extern int16_t colors[15][3];
extern int16_t max_iterations, color_option;
extern int16_t CURSOR_X, CURSOR_Y;

/* ---- video modes, palettes, 256-colour pixels ---- */
extern unsigned char PALETTE[16];
extern union REGS reg;
extern struct SREGS inreg;

void setMode(int16_t mode);
void cls(int16_t color);
void setEGApalette(int16_t palette, int16_t color);
void setVGAreg(int16_t reg_no, int16_t red, int16_t green, int16_t blue);
void setVGApalette(unsigned char* buffer);
void plot256(int16_t x, int16_t y, int16_t color);

/* ---- planar 16-colour pixels ---- */
#include "graphics_tools/planar.h"

/* ---- screen image file ---- */
void save_screen(int16_t x1, int16_t y1, int16_t x2, int16_t y2, char* file_name);
int16_t restore_screen(const char* file_name);
int16_t restore_parameters(const char* file_name);

/* ---- interactive cursor ---- */
void move_cursor(int16_t type, int16_t color, int16_t min_col, int16_t min_row);
