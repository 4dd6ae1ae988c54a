/* The program-wide fractal parameters of the tools module. */
#include "graphics_tools/ftools.h"
#include "pc/dos_names.h"

double XMax, XMin, YMax, YMin;
double Pval, Qval, TXMax, TXMin, TYMax, TYMin;
double a, b, c, d, e, f, g, h;
double start_x, start_y;
int16_t colors[15][3];
int16_t max_iterations, color_option;
int16_t CURSOR_X, CURSOR_Y;
