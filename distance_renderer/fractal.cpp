/* The render driver: parameter entry and the column scan. */
#include "distance_renderer/tarsel.h"
#include "pc/dos.h"
#include "pc/dos_names.h"

double deltaP, deltaQ;
float delta;
double p, q;
int16_t col, row;
char filename1[13];
char file_name[16];
char* ptr;

/* Truncated toward zero and limited to 0..255. The limits are tested on
 * the double before any conversion, so a quotient far beyond 16 bits
 * (a point far from the set on a fine grid) still gives 255. */
int16_t distance_color(double quotient)
{
    if (quotient >= 255.0)
        return 255;
    if (quotient <= 0.0)
        return 0;
    return (int16_t)quotient;
}

/* Truncated toward zero and limited to 1..20. */
int16_t run_length(double quotient)
{
    if (quotient >= 20.0)
        return 20;
    if (quotient < 1.0)
        return 1;
    return (int16_t)quotient;
}

void fractal()
{
    double distance, distance2, deltaD;
    int16_t end, k, color;

    deltaP = (XMax - XMin) / 320;
    deltaQ = (YMax - YMin) / 200;
    delta = (float)(deltaQ / 2);

    for (col = 0; col <= maxcol; col++) {
        p = col * deltaP + XMin;
        if (kbhit())
            exit(0);
        for (row = 0; row <= maxrow; row++) {
            q = YMax - row * deltaQ;
            distance = mdist();
            if (distance < deltaQ) {
                plot256(col, row, 0);
                continue;
            }
            end = run_length(distance / (2 * deltaQ));
            q = YMax - (row + end) * deltaQ;
            distance2 = mdist();
            deltaD = (distance - distance2) / end;
            for (k = 0; k <= end; k++) {
                color = distance_color(distance / deltaQ);
                plot256(col, row, color);
                row++;
                if (row > maxrow)
                    break;
                distance = distance - deltaD;
            }
            row--;
        }
    }
}

void build_file_name(const char* typed, char* out)
{
    const char* dot = strchr(typed, '.');
    if (dot == NULL) {
        strncpy(out, typed, 6);
        out[6] = '\0';                       /* strncpy stops early on a shorter name */
        strcat(out, "00.pcx");
    } else {
        strcpy(out, typed);
    }
}

int main()
{
    char typed[128];

    max_iterations = 64;
    setMode(3);
    window(1, 1, 80, 25);
    textbackground(0);
    clrscr();
    textbackground(1);
    window(9, 9, 62, 19);
    clrscr();
    gotoxy(3, 2);
    textcolor(15);
    cprintf("Enter parameters for display:\n");
    gotoxy(8, 3);
    cprintf("X Max: ");
    cscanf("%lf", &XMax);
    gotoxy(8, 4);
    cprintf("X Min: ");
    cscanf("%lf", &XMin);
    gotoxy(8, 5);
    cprintf("Y Max: ");
    cscanf("%lf", &YMax);
    gotoxy(8, 6);
    cprintf("Y Min: ");
    cscanf("%lf", &YMin);
    for (;;) {
        gotoxy(3, 9);
        cprintf("Enter name of file for output data: ");
        typed[0] = '\0';
        cscanf("%127s", typed);
        if (strlen(typed) <= 12)
            break;
        /* filename1 holds 12 characters: clear the echo and ask again */
        gotoxy(39, 9);
        cprintf("%16s", "");
        gotoxy(1, 10);
        cprintf("%54s", "");
        gotoxy(1, 11);
        cprintf("%53s", "");
        gotoxy(3, 10);
        cprintf("Name too long: at most 12 characters.");
    }
    strcpy(filename1, typed);
    ptr = strchr(filename1, '.');
    build_file_name(filename1, file_name);

    setMode(19);
    cls(7);
    fractal();
    screen_save();
    getch();
    getch();
    move_cursor(2, 15, 0, 0);
    setMode(3);
    return 0;
}
