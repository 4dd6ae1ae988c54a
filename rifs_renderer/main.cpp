/* Brevix's entry: mode, tables, cumulative probabilities, the drawing. */
#include "rifs_renderer/brevix.h"
#include "graphics_tools/video_calls.h"
#include "pc/dos_names.h"

float a[128], b[128], c[128], d[128], e[128], f[128], p[128];
int16_t p_cum[128];
float p_sum;
int16_t no_transformations;
// Starts at 0 as a global, so the iteration begins with maps 0 to 3.
int16_t plane_sel;
uint32_t i;
int16_t background, color;

/* Brevix's own copies, each with a register block of its own. */
void setMode(int16_t mode)
{
    union REGS r;
    video_set_mode(&r, mode);
}

void cls(int16_t color)
{
    union REGS r;
    video_cls(&r, color);
}

// Each row maps (x, y) to (a*x + b*y + e, c*x + d*y + f). Rows 0 to 3 form one set and rows 4 to 7
// the other.
void load_transforms()
{
    /*                 a     b    c    d     e      f      p   */
    static const float set[8][7] = {
        {0.5f, 0.0f, 0.0f, 0.5f, -0.5f, 0.25f, 0.25f},
        {0.5f, 0.0f, 0.0f, 0.5f, -0.5f, -0.25f, 0.25f},
        {0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.25f},
        {0.5f, 0.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.25f},
        {0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 0.25f, 0.0f},
        {0.5f, 0.0f, 0.0f, 0.5f, 0.5f, -0.25f, 0.0f},
        {0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f},
        {0.5f, 0.0f, 0.0f, 0.5f, -1.0f, 0.0f, 0.0f},
    };
    int16_t n;
    for (n = 0; n < 8; n++) {
        a[n] = set[n][0];
        b[n] = set[n][1];
        c[n] = set[n][2];
        d[n] = set[n][3];
        e[n] = set[n][4];
        f[n] = set[n][5];
        if (n < 4)
            p[n] = set[n][6];                /* p[4] to p[7] are never set */
    }
}

// Needs no_transformations and p filled first. Four shares of 0.25 give 8191, 16383, 24575 and
// 32767; the zero shares after them repeat 32767. choose_map reads only the first three bounds,
// for both sets.
void build_p_cum()
{
    p_sum = 0;
    for (i = 0; i < (uint32_t)no_transformations; i++) {
        p_sum = p_sum + p[i];
        p_cum[i] = (int16_t)(p_sum * 32767.0);
    }
}

int main()
{
    setMode(16);
    no_transformations = 8;
    load_transforms();
    background = 1;
    color = 14;
    cls(background);
    build_p_cum();
    image_draw(color);
    // kbhit leaves the key that stopped the drawing unread, so the first getch picks it up.
    getch();
    getch();
    return 0;
}
