/* The parameter editor: the form on the text screen is the edit buffer. */
#include <cfloat>

#include "curve_generator/morvane.h"
#include "pc/dos_names.h"

const int16_t cursor_pos[16] = {16, 25, 30, 25, 26, 30, 30, 30, 28, 28, 21, 14, 21, 20, 12, 18};
int16_t k, cursor_x, cursor_y;
char buffer[64];

/* The window is 76 columns wide: a value is shown up to its last column,
 * and what a generator holds beyond that is kept here, to be taken back
 * when its line still reaches the edge. */
static const int16_t last_column = 76;
static char hidden[8][128];

/* The labels of the eight generator lines (the numbers print with their own formats). */
static const char* const label[8] = {
    "Initiator: ",           "d generator (skip): ",  "D generator (draw line): ", "L generator (left): ",
    "R generator (right): ", "X generator (draw line): ", "Y generator (draw line): ", "T generator (draw line): "};

/* Writes one character at the cursor and moves on: control codes as their
 * glyphs (the teletype would act on them), the rest through printf. */
static void show_char(uint8_t ch)
{
    if (ch < 0x20) {
        union REGS r;
        r.h.ah = 0x0A;                       /* write character at cursor */
        r.h.al = ch;
        r.h.bh = 0;
        r.x.cx = 1;
        int86(0x10, &r, &r);
        gotoxy((int16_t)(wherex() + 1), (int16_t)wherey());
    } else {
        printf("%c", ch);
    }
}

uint8_t read_char_from_screen(int16_t x, int16_t y)
{
    union REGS r;
    gotoxy(x, y);
    r.h.ah = 0x08;                           /* read character and attribute */
    r.h.bh = 0;
    int86(0x10, &r, &r);
    return r.h.al;
}

/* Reads line `line` from its value column up to the first blank or the
 * window's edge; 1 in *at_edge when no blank came. */
static void read_line(int16_t line, char* out, int16_t room, int* at_edge)
{
    int16_t col = cursor_pos[line], n = 0;
    uint8_t c;
    *at_edge = 1;
    while (col <= last_column) {
        c = read_char_from_screen(col, (int16_t)(line + 3));
        if (c == ' ') {
            *at_edge = 0;
            break;
        }
        if (n < room)
            out[n++] = (char)c;
        col++;
    }
    out[n] = '\0';
}

static float to_float(const char* text)
{
    double v = atof(text);
    /* A value beyond the float range is held at its largest. */
    if (v > FLT_MAX)
        v = FLT_MAX;
    else if (v < -FLT_MAX)
        v = -FLT_MAX;
    return (float)v;
}

void edit_parameters()
{
    int16_t line, shown;
    int at_edge;

    window(3, 5, 78, 22);
    textcolor(14);
    textbackground(1);
    clrscr();
    gotoxy(3, 1);
    printf("Edit L System parameters");
    gotoxy(3, 2);
    printf("Use arrows to move cursor, 'Enter' to exit: ");
    for (line = 0; line < 8; line++) {
        shown = (int16_t)(last_column - cursor_pos[line] + 1);
        strcpy(hidden[line], (int16_t)strlen(generator[line]) > shown ? generator[line] + shown : "");
        gotoxy(5, (int16_t)(line + 3));
        printf("%s", label[line]);
        {
            int16_t j;
            for (j = 0; j < shown && generator[line][j]; j++)
                show_char((uint8_t)generator[line][j]);
        }
    }
    gotoxy(5, 11);
    printf("Starting X coordinate: %d", start_x);
    gotoxy(5, 12);
    printf("Starting Y coordinate: %d", start_y);
    gotoxy(5, 13);
    printf("Starting angle: %d", start_angle);
    gotoxy(5, 14);
    printf("Divisor: %f", (double)divisor);
    gotoxy(5, 15);
    printf("Second divisor: %f", (double)div2);
    gotoxy(5, 16);
    printf("Third divisor: %f", (double)div3);
    gotoxy(5, 17);
    printf("Angle: %f", (double)angle);
    gotoxy(5, 18);
    printf("Line length: %f", (double)first_line);

    k = 0;
    cursor_x = cursor_pos[0];
    cursor_y = 3;
    do {
        gotoxy(cursor_x, cursor_y);
        key = (int16_t)getch();
        if (key == 0)
            key = (int16_t)(getch() + 256);
        switch (key) {
        case 8:
        case 331:
            if (cursor_x > cursor_pos[k])
                cursor_x--;
            break;
        case 333:
            if (cursor_x < 78)
                cursor_x++;
            break;
        case 328:
            k = (int16_t)(k == 0 ? 15 : k - 1);
            cursor_x = cursor_pos[k];
            cursor_y = (int16_t)(k + 3);
            break;
        case 336:
            k = (int16_t)(k == 15 ? 0 : k + 1);
            cursor_x = cursor_pos[k];
            cursor_y = (int16_t)(k + 3);
            break;
        case 13:
            break;
        default:
            /* Typing stops at the window's last column. Control codes are
             * shown as their glyphs, like every other character. */
            if (cursor_x > last_column)
                break;
            show_char((uint8_t)(key & 0xFF));
            cursor_x++;
            break;
        }
    } while (key != 13);

    for (line = 0; line < 8; line++) {
        read_line(line, generator[line], 127, &at_edge);
        if (at_edge && hidden[line][0]) {
            /* the hidden tail again, as far as 127 characters allow */
            const size_t have = strlen(generator[line]);
            const size_t n = have < 127 ? strnlen(hidden[line], 127 - have) : 0;
            memcpy(generator[line] + have, hidden[line], n);
            generator[line][have + n] = '\0';
        }
    }
    for (line = 8; line < 16; line++) {
        read_line(line, buffer, 62, &at_edge);
        switch (line) {
        case 8: start_x = (int16_t)atoi(buffer); break;
        case 9: start_y = (int16_t)atoi(buffer); break;
        case 10: start_angle = (int16_t)atoi(buffer); break;
        case 11: divisor = to_float(buffer); break;
        case 12: div2 = to_float(buffer); break;
        case 13: div3 = to_float(buffer); break;
        case 14: angle = to_float(buffer); break;
        case 15: first_line = to_float(buffer); break;
        }
    }
}
