/* Styled line drawing between turtle coordinates, clipped to the screen. */
#include "curve_generator/morvane.h"
#include "graphics_tools/planar_write.h"
#include "pc/dos_names.h"

// Draws a line by integer error stepping along its longer axis, passing each pixel through plot,
// which drops those off the screen. PATTERN is read from its top bit down, one bit per step, and
// starts afresh with each line. LINEWIDTH spreads pixels across the shorter axis.
uint32_t PATTERN = 0xFFFFFFFF;
int16_t LINEWIDTH = 1;

void plot(int16_t x, int16_t y, int16_t color)
{
    if (x < 0 || x >= 640 || y < 0 || y >= 350)
        return;
    planar_write_pixel(x, y, color);
}

void drawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color)
{
    const int16_t column1 = (int16_t)(x1 + 320);
    // Turtle y points up and rows run down: y = 240 gives 22320 >> 7 = 174, so row 1.
    const int16_t row1 = (int16_t)(175 - (((int32_t)y1 * 93) >> 7));
    const int16_t column2 = (int16_t)(x2 + 320);
    const int16_t row2 = (int16_t)(175 - (((int32_t)y2 * 93) >> 7));
    const int16_t dx = (int16_t)(column2 - column1);
    const int16_t dy = (int16_t)(row2 - row1);
    const int16_t dxabs = (int16_t)(dx < 0 ? -dx : dx);
    const int16_t dyabs = (int16_t)(dy < 0 ? -dy : dy);
    const int16_t sdx = (int16_t)((dx > 0) - (dx < 0));
    const int16_t sdy = (int16_t)((dy > 0) - (dy < 0));
    // Width 1 gives half 0 and one pixel; width 3 gives offsets -1 to 1.
    const int16_t half = (int16_t)(LINEWIDTH / 2);
    int16_t px = column1, py = row1;
    int16_t errx = 0, erry = 0;
    int16_t n, j;
    uint32_t mask = 0x80000000u;

    if (dxabs >= dyabs) {
        for (n = 0; n < dxabs; n++) {
            // After 32 steps the bit has been shifted out, so the pattern repeats.
            if (mask == 0)
                mask = 0x80000000u;
            erry = (int16_t)(erry + dyabs);
            // With dxabs 4 and dyabs 2 the error reaches 4 on every second step, moving two rows
            // in all.
            if (erry >= dxabs) {
                erry = (int16_t)(erry - dxabs);
                py = (int16_t)(py + sdy);
            }
            px = (int16_t)(px + sdx);
            if (PATTERN & mask)
                for (j = (int16_t)-half; j <= half; j++)
                    plot(px, (int16_t)(py + j), color);
            mask >>= 1;
        }
    } else {
        for (n = 0; n < dyabs; n++) {
            if (mask == 0)
                mask = 0x80000000u;
            errx = (int16_t)(errx + dxabs);
            if (errx >= dyabs) {
                errx = (int16_t)(errx - dyabs);
                px = (int16_t)(px + sdx);
            }
            py = (int16_t)(py + sdy);
            if (PATTERN & mask)
                for (j = (int16_t)-half; j <= half; j++)
                    plot((int16_t)(px + j), py, color);
            mask >>= 1;
        }
    }
}
