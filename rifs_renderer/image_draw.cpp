/* Random iteration with auto-scaling. */
#include "rifs_renderer/brevix.h"
#include "graphics_tools/planar.h"
#include "pc/dos_names.h"

float x, y, newx;
float xmin, xmax, ymin, ymax;
float xscale, yscale;
int16_t xoffset, yoffset;
int16_t flag, k, temp;

// Returns 0 to 3, the first map whose cumulative bound exceeds value. With bounds 8191, 16383 and
// 24575, 8190 picks map 0 and 8191 map 1; the last map takes the rest.
int16_t choose_map(int16_t value)
{
    int16_t m = 0;
    while (m < 3 && p_cum[m] <= value)
        m++;
    return m;
}

void set_scale()
{
    /* An extent of zero (every step of the pass chose maps that keep that
     * coordinate at 0) is taken as one unit, so the scale stays finite. */
    double width = (double)xmax - (double)xmin;
    double height = (double)ymax - (double)ymin;
    double by_height;
    if (width == 0)
        width = 1;
    if (height == 0)
        height = 1;
    // Fits the box into 418 by 315 pixels at a fixed ratio of 1.38. A box 2 wide and 4 high gives
    // 209 / 1.38 = 151.4 against 78.75, so height decides and xscale becomes 108.7.
    xscale = (float)(418.0f / width);
    by_height = 315.0f / height;
    yscale = (float)((double)xscale / 1.38 <= by_height ? (double)xscale / 1.38 : by_height);
    xscale = (float)((double)yscale * 1.38);
    // The offsets put the middle of the box at pixel (320, 175).
    xoffset = (int16_t)(320.0f - ((double)xmax + (double)xmin) * (double)xscale / 2.0f);
    yoffset = (int16_t)(175.0f - ((double)ymax + (double)ymin) * (double)yscale / 2.0f);
    flag = 1;
}

void draw_point(int16_t color)
{
    // Kept as doubles until the range test, because converting a value beyond 16 bits is
    // undefined.
    const double sx = (double)x * (double)xscale + xoffset;
    const double sy = (double)y * (double)yscale + yoffset;
    int16_t px, py;
    /* Beyond 16 bits the point is off the screen in any case. */
    if (!(sx > -32769.0 && sx < 32768.0 && sy > -32769.0 && sy < 32768.0))
        return;
    px = (int16_t)sx;
    py = (int16_t)sy;
    if (px >= 0 && px < 639 && py >= 0 && py < 349)
        plot(px, (int16_t)(349 - py), color);
}

void image_draw(int16_t color)
{
    // The first 256 steps only measure the extent, which therefore includes the origin; later
    // passes draw with that scale.
    xmax = ymax = xmin = ymin = x = y = 0;
    flag = 0;
    for (;;) {
        if (kbhit())
            return;
        for (i = 0; i < 256; i++) {
            temp = (int16_t)rand();
            k = choose_map(temp);
            if (plane_sel == 1)
                k = (int16_t)(k + 4);
            // y must still see the old x, hence newx.
            newx = (float)((double)a[k] * x + (double)b[k] * y + e[k]);
            y = (float)((double)c[k] * x + (double)d[k] * y + f[k]);
            x = newx;
            if (flag == 0) {
                if (x > xmax) xmax = x;
                if (x < xmin) xmin = x;
                if (y > ymax) ymax = y;
                if (y < ymin) ymin = y;
            } else {
                draw_point(color);
            }
            // Map 3 hands over to maps 4 to 7, and map 7 hands back.
            if (k == 3)
                plane_sel = 1;
            if (k == 7)
                plane_sel = 0;
        }
        if (flag == 0)
            set_scale();
    }
}
