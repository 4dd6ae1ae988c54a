/* The distance data file: 319, 199, 255, then 255 minus the colour of
 * every pixel, column by column, each a 16-bit value low byte first. */
#include <cerrno>

#include "distance_renderer/tarsel.h"
#include "pc/dos.h"
#include "pc/dos_names.h"

// Reads the finished picture back from the screen pixel by pixel and writes it under a free
// numbered name. screen_save makes room for the counter, counts up in file_name itself and records
// the outcome in save_result, which selects the message. The picture must still be displayed when
// it runs.
int16_t scale_factor = 255;
SaveResult save_result;

int16_t readPixel(int16_t x, int16_t y)
{
    union REGS r;
    r.h.ah = 0x0D;                           /* read graphics pixel */
    r.h.bh = 0;
    r.x.cx = (uint16_t)x;
    r.x.dx = (uint16_t)y;
    int86(0x10, &r, &r);
    return (int16_t)r.h.al;
}

// Looks at the two characters before the last dot, or before the end if there is none: "pic07.pcx"
// gives 3, while "abc.pcx" becomes "abc00.pcx" and also gives 3.
int16_t counter_position(char* name, int16_t size)
{
    int16_t len = (int16_t)strlen(name);
    char* dot = strrchr(name, '.');
    int16_t at = dot ? (int16_t)(dot - name) : len;
    if (at >= 2 && name[at - 2] >= '0' && name[at - 2] <= '9' && name[at - 1] >= '0' && name[at - 1] <= '9')
        return (int16_t)(at - 2);
    // Two digits and the terminator must fit: with size 16 the longest name that can still grow
    // has 13 characters.
    if (len + 2 >= size)
        return -1;
    memmove(name + at + 2, name + at, (size_t)(len - at + 1));
    name[at] = '0';
    name[at + 1] = '0';
    return at;
}

/* Writes the file; 0 when a write or the close failed. */
static int write_distances(FILE* out)
{
    int16_t px, py;
    int ok = putw(maxcol, out) != EOF;
    ok = ok && putw(maxrow, out) != EOF;
    ok = ok && putw(scale_factor, out) != EOF;
    for (px = 0; px <= maxcol && ok; px++)
        for (py = 0; py <= maxrow && ok; py++)
            ok = putw(255 - readPixel(px, py), out) != EOF;
    if (dos_ferror(out))
        ok = 0;
    // Closing flushes buffered bytes, so it can fail although the writes succeeded. It also runs
    // after an error, so the file is closed before screen_save removes it.
    if (fclose(out) != 0)
        ok = 0;
    return ok;
}

static void report(const char* text)
{
    printf("%s %s\n", text, file_name);
}

void screen_save()
{
    FILE* test;
    FILE* out;
    int16_t at;

    sound(256);
    // This result stands if the loop runs out of numbers; each break sets another one first.
    save_result = SAVE_ALL_TAKEN;
    at = counter_position(file_name, (int16_t)sizeof file_name);
    if (at < 0) {
        save_result = SAVE_BAD_NAME;
    } else {
        while (file_name[at] < ':') {
            test = fopen(file_name, "rb");
            if (test == NULL) {
                // A failed open for reading does not prove that the name is free, so the creation
                // itself has to be exclusive.
                out = fopen(file_name, "wbx");   /* never over an existing file */
                if (out == NULL && errno == EEXIST)
                    test = NULL;                 /* made meanwhile: try the next */
                else if (out == NULL) {
                    save_result = SAVE_CANNOT_CREATE;
                    break;
                } else {
                    if (write_distances(out)) {
                        save_result = SAVE_WRITTEN;
                    } else {
                        dos_remove(file_name);
                        save_result = SAVE_WRITE_FAILED;
                    }
                    break;
                }
            } else {
                fclose(test);
            }
            file_name[at + 1]++;
            // ':' follows '9' in ASCII, so 09 becomes 0: and then 10; after 99 the tens digit
            // reaches ':' and ends the loop.
            if (file_name[at + 1] >= ':') {
                file_name[at + 1] = '0';
                file_name[at]++;
            }
        }
    }
    nosound();
    switch (save_result) {
    case SAVE_WRITTEN: break;
    case SAVE_ALL_TAKEN: printf("No free name: all 100 numbers taken\n"); break;
    case SAVE_CANNOT_CREATE: report("Cannot create"); break;
    case SAVE_WRITE_FAILED: report("Write failed, removed"); break;
    case SAVE_BAD_NAME: report("No room to number"); break;
    }
}
