/* Brevix: the attractor of a recurrent IFS, two linked sets of four affine
 * maps, drawn by random iteration with auto-scaling. */
#pragma once
#include <cstdint>

#include "pc/dos.h"

/* the transform set, loaded once at the start */
extern float a[128], b[128], c[128], d[128], e[128], f[128], p[128];
extern int16_t p_cum[128];
extern float p_sum;
extern int16_t no_transformations;
extern int16_t plane_sel;
extern uint32_t i;
extern int16_t background, color;

/* random iteration */
extern float x, y, newx;
extern float xmin, xmax, ymin, ymax;
extern float xscale, yscale;
extern int16_t xoffset, yoffset;
extern int16_t flag, k, temp;

void setMode(int16_t mode);
void cls(int16_t color);
void load_transforms();
void build_p_cum();
void image_draw(int16_t color);

/* One step's parts, as image_draw uses them. */
int16_t choose_map(int16_t value);
void set_scale();
void draw_point(int16_t color);
