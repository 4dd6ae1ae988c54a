/* The interactive cursor: move a shape over the planar screen with the
 * keyboard and read off the plane coordinates under it. */
#include "graphics_tools/ftools.h"
#include "pc/dos.h"
#include "pc/dos_names.h"

// Lets the keyboard move a corner or pointer shape over the picture, saving the pixels it covers
// and putting them back before each move. After every key the position is converted to plane
// coordinates, which stay in globals for the caller. CURSOR_X and CURSOR_Y are not reset here, so
// a call starts from whatever they hold.
static const int16_t limit[7] = {11, 9, 10, 10, 12, 14, 14};

/* The shape's pixels as (column, row) offsets, in drawing order. */
static int16_t shape_pixels(int16_t type, int16_t dx[], int16_t dy[])
{
    int16_t n = 0, i, j;
    if (type == 0) {
        for (i = 0; i < 16; i++) { dx[n] = i; dy[n] = 0; n++; }
        for (i = 1; i < 16; i++) { dx[n] = 0; dy[n] = i; n++; }
    } else if (type == 1) {
        for (i = 0; i < 16; i++) { dx[n] = 15; dy[n] = i; n++; }
        // Stops at column 14 because (15, 15) is already listed; a repeated pixel would be saved
        // after the cursor had drawn on it.
        for (i = 0; i < 15; i++) { dx[n] = i; dy[n] = 15; n++; }
    } else if (type == 2) {
        // Column j runs from row j to limit[j] - 1, less the rows skipped below, so column 0 has
        // rows 0 to 10. With the single pixel after the loop this makes 54 entries, within the 64
        // of dx and dy.
        for (j = 0; j < 7; j++)
            for (i = j; i < limit[j]; i++) {
                if (j == 5 && (i == 8 || i == 9))
                    continue;
                if (j == 6 && i >= 8 && i <= 11)
                    continue;
                dx[n] = j; dy[n] = i; n++;
            }
        dx[n] = 7; dy[n] = 7; n++;
    }
    return n;
}

/* Pixels outside the 640x350 screen are neither drawn nor put back. */
static int on_screen(int32_t px, int32_t py)
{
    // The shape may hang over an edge: at CURSOR_X 639 a corner reaches column 654.
    return px >= 0 && px < 640 && py >= 0 && py < 350;
}

void move_cursor(int16_t type, int16_t color, int16_t min_col, int16_t min_row)
{
    int16_t image_store[256];
    int16_t dx[64], dy[64];
    int16_t index, ch, n;
    int32_t px, py;

    n = shape_pixels(type, dx, dy);
    window(1, 1, 80, 25);
    do {
        for (index = 0; index < n; index++) {
            px = (int32_t)CURSOR_X + dx[index];
            py = (int32_t)CURSOR_Y + dy[index];
            image_store[index] = on_screen(px, py) ? plot_point((int16_t)px, (int16_t)py, color) : 0;
        }
        ch = (int16_t)bioskey(0);
        // Enter skips the restore, so the shape stays on the screen when the call ends.
        if (ch != 0x1C0D) {
            // The pixels go back before the switch changes the position, or they would land in the
            // wrong place.
            for (index = 0; index < n; index++) {
                px = (int32_t)CURSOR_X + dx[index];
                py = (int32_t)CURSOR_Y + dy[index];
                if (!on_screen(px, py))
                    continue;
                if (type == 2)
                    plot((int16_t)px, (int16_t)py, image_store[index]);
                else
                    plot_point((int16_t)px, (int16_t)py, image_store[index]);
            }
            // An arrow's scan code with a zero low byte moves 10 pixels; with a digit's ASCII code
            // there it moves 1, as 0x4838 does for up with '8'.
            switch (ch) {
            case 0x4838: case 0x06FF:
                if (CURSOR_Y > min_row) CURSOR_Y -= 1;
                break;
            case 0x4B34: case 0x07FF:
                if (CURSOR_X > min_col) CURSOR_X -= 1;
                break;
            case 0x4D36: case 0x08FF:
                if (CURSOR_X < 639) CURSOR_X += 1;
                break;
            case 0x5032: case 0x09FF:
                if (CURSOR_Y < 335) CURSOR_Y += 1;
                break;
            case 0x4800:
                if (CURSOR_Y > min_row) CURSOR_Y -= 10;
                break;
            case 0x4B00:
                if (CURSOR_X > min_col) CURSOR_X -= 10;
                break;
            case 0x4D00:
                if (CURSOR_X < 629) CURSOR_X += 10;
                break;
            case 0x5000:
                if (CURSOR_Y < 329) CURSOR_Y += 10;
                break;
            default:
                break;
            }
        }
        if (type == 0) {
            // Column 0 gives XMin and column 639 gives XMax; rows count downward, so row 0 gives
            // YMax. XMin and YMax themselves stay unchanged, so the other corner is measured in
            // the same window.
            TXMin = (XMax - XMin) / 639.0f * CURSOR_X + XMin;
            TYMax = YMax - (YMax - YMin) / 349.0f * CURSOR_Y;
            gotoxy(6, 25);
            printf("XMin= %f  YMax= %f", TXMin, TYMax);
        } else if (type == 1) {
            // Adds 16, one past the corner's own column 15: CURSOR_X 623 counts as column 639 and
            // gives XMax.
            TXMax = (XMax - XMin) / 639.0f * (CURSOR_X + 16) + XMin;
            TYMin = YMax - (YMax - YMin) / 349.0f * (CURSOR_Y + 16);
            gotoxy(42, 25);
            printf("  XMax= %f  YMin= %f", TXMax, TYMin);
        } else if (type == 2) {
            Pval = (XMax - XMin) / 639.0f * CURSOR_X + XMin;
            Qval = YMax - (YMax - YMin) / 349.0f * CURSOR_Y;
            gotoxy(6, 25);
            printf("  P= %f   Q= %f    ", Pval, Qval);
        }
    } while (ch != 0x1C0D);
}
