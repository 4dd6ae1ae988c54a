/* Morvane's main cycle and its parameter file. */
#include <cerrno>
#include <cstring>

#include "curve_generator/morvane.h"
#include "graphics_tools/video_calls.h"
#include "pc/dos_names.h"

int16_t start_x, start_y, start_angle;
float first_line;
char filename[32];
int16_t level, key;
int ch;

/* Morvane's own copies, each with a register block of its own. */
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

/* The eight numbers in file order: 2, 2, 2, 4, 4, 4, 4, 4 bytes. */
static unsigned char* const number_field[8] = {
    (unsigned char*)&start_x, (unsigned char*)&start_y, (unsigned char*)&start_angle, (unsigned char*)&divisor,
    (unsigned char*)&div2, (unsigned char*)&div3, (unsigned char*)&angle, (unsigned char*)&first_line};
static const int16_t number_size[8] = {2, 2, 2, 4, 4, 4, 4, 4};

/* The file's bytes, from a file or from memory. */
struct ByteSource {
    FILE* file;
    const uint8_t* data;
    size_t size, at;
    int get()
    {
        if (file)
            return fgetc(file);
        return at < size ? data[at++] : EOF;
    }
};

static void load_from(ByteSource* in)
{
    int16_t g, n, field, byte;
    int c = 0;

    /* A string longer than 127 characters keeps its first 127; a file that
     * ends inside the strings ends the string being read there, and the
     * fields after it keep what they held. */
    for (g = 0; g < 8 && c != EOF; g++) {
        n = 0;
        while ((c = in->get()) != EOF && c != 0)
            if (n < 127)
                generator[g][n++] = (char)c;
        if (c == EOF && n == 0)
            break;
        generator[g][n] = '\0';
    }
    /* The bytes present are taken in file order. */
    for (field = 0; field < 8 && c != EOF; field++)
        for (byte = 0; byte < number_size[field]; byte++) {
            if ((c = in->get()) == EOF)
                break;
            number_field[field][byte] = (unsigned char)c;
        }
}

int load_parameters(const char* name)
{
    ByteSource in = {fopen(name, "rb"), NULL, 0, 0};
    if (in.file == NULL)
        return 0;
    load_from(&in);
    fclose(in.file);
    return 1;
}

void load_parameters_buffer(const uint8_t* data, size_t size)
{
    ByteSource in = {NULL, data, size, 0};
    load_from(&in);
}

static int write_parameters(FILE* out)
{
    int16_t g, field;
    int ok = 1;
    for (g = 0; g < 8 && ok; g++)
        ok = fwrite(generator[g], 1, strlen(generator[g]) + 1, out) == strlen(generator[g]) + 1;
    for (field = 0; field < 8 && ok; field++)
        ok = fwrite(number_field[field], 1, (size_t)number_size[field], out) == (size_t)number_size[field];
    return ok;
}

int save_parameters(const char* name)
{
    /* The new contents replace the old file only when every write, the
     * flush to the disk and the rename succeeded. */
    FILE* out = dos_replace_open(name);
    int ok;

    if (out == NULL)
        return 0;
    ok = write_parameters(out);
    if (dos_ferror(out))
        ok = 0;
    return dos_replace_close(out, ok);
}

static void prompt_window(int16_t fg, int16_t bg)
{
    window(15, 5, 60, 8);
    textcolor(fg);
    textbackground(bg);
    clrscr();
    gotoxy(3, 1);
}

/* A save that failed is said on the text screen, and waits for a key
 * before the drawing; a save that worked goes straight on. */
static void report_failed_save(const char* reason)
{
    window(15, 5, 60, 9);
    textcolor(15);
    textbackground(4);
    clrscr();
    gotoxy(3, 1);
    cprintf("Can't save %s:", filename);
    gotoxy(3, 2);
    cprintf("%.40s.", reason);
    gotoxy(3, 4);
    cprintf("Press a key.");
    getch();
}

int main()
{
    char typed[128];

    for (;;) {
        level = 0;
        key = 0;
        setMode(3);
        prompt_window(15, 4);
        printf("Generate fractal curve (Y/N): ");
        ch = getch();
        if (ch == 'N' || ch == 'n')
            exit(0);
        prompt_window(0, 2);
        printf("Enter file name: ");
        for (;;) {
            typed[0] = '\0';
            scanf("%127s", typed);
            if (strlen(typed) > 31) {
                /* filename holds 31 characters: ask again */
                prompt_window(0, 2);
                printf("Name too long (at most 31). File name: ");
            } else if (dos_not_regular(typed)) {
                /* a folder, a FIFO or a device is neither read nor replaced */
                prompt_window(0, 2);
                printf("Not a regular file. File name: ");
            } else {
                break;
            }
        }
        strcpy(filename, typed);
        load_parameters(filename);
        edit_parameters();
        if (!save_parameters(filename))
            report_failed_save(strerror(errno));
        derive_generators();
        while (key == 13) {
            setMode(16);
            cls(0);
            if (level < kMaxLevel)
                level++;
            generate(0, start_x, start_y, 0, start_angle, first_line * divisor, level);
            key = (int16_t)getch();
        }
    }
}
