/* The screen image file: a PCX-layout picture of the 16-colour screen with
 * the fractal parameters in the header's filler and a 151-byte trailer. */
#include <cerrno>
#include <cstdarg>
#include <vector>

#include "graphics_tools/ftools.h"
#include "graphics_tools/pcx.h"
#include "pc/dos_names.h"

char pcx_message[160];
int16_t pcx_rows_decoded;

static void message(const char* format, const char* file_name)
{
    snprintf(pcx_message, sizeof pcx_message, format, file_name);
    printf("%s", pcx_message);
}

void ega_to_rgb(uint8_t p, uint8_t rgb[3])
{
    rgb[0] = (uint8_t)((2 * ((p >> 2) & 1) + ((p >> 5) & 1)) * 85);
    rgb[1] = (uint8_t)((2 * ((p >> 1) & 1) + ((p >> 4) & 1)) * 85);
    rgb[2] = (uint8_t)((2 * (p & 1) + ((p >> 3) & 1)) * 85);
}

uint8_t rgb_to_ega(const uint8_t rgb[3])
{
    const int r = rgb[0] / 85, g = rgb[1] / 85, b = rgb[2] / 85;
    return (uint8_t)(32 * (r % 2) + 4 * (r / 2) + 16 * (g % 2) + 2 * (g / 2) + 8 * (b % 2) + (b / 2));
}

static size_t put_run(uint8_t old_ch, int number, uint8_t* out)
{
    size_t n = 0;
    if (number != 1 || old_ch >= 0xC0)
        out[n++] = (uint8_t)(0xC0 | number);
    out[n++] = old_ch;
    return n;
}

size_t encode_row(const uint8_t* row, size_t count, uint8_t* out)
{
    size_t n = 0, i;
    uint8_t old_ch;
    int number;
    if (count == 0)
        return 0;
    old_ch = row[0];
    number = 1;
    for (i = 1; i < count; i++) {
        if (row[i] == old_ch && number < 63) {
            number++;
        } else {
            n += put_run(old_ch, number, out + n);
            old_ch = row[i];
            number = 1;
        }
    }
    n += put_run(old_ch, number, out + n);
    return n;
}

/* start_x and start_y have 4 bytes each: they are kept as IEEE single
 * precision, exact for every value a float holds; a value beyond the float
 * range is kept as an infinity of its sign (without a conversion that
 * would trap). */
static void put_start(double v, unsigned char out[4])
{
    float fv;
    if (v != v)
        fv = __builtin_nanf("");
    else if (v > 3.4028234663852886e38)
        fv = __builtin_inff();
    else if (v < -3.4028234663852886e38)
        fv = -__builtin_inff();
    else
        fv = (float)v;
    memcpy(out, &fv, 4);
}

static double get_start(const unsigned char in[4])
{
    float fv;
    memcpy(&fv, in, 4);
    return (double)fv;
}

/* Writes the header, the rows and the trailer; 0 when a write failed. */
static int write_image(FILE* out, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    const int16_t start_line = (int16_t)(x1 / 8), end_line = (int16_t)(x2 / 8 + 1);
    const int16_t line_length = (int16_t)(x2 / 8 - x1 / 8 + 1);
    std::vector<uint8_t> row(4 * (size_t)line_length), code(8 * (size_t)line_length + 8);
    uint8_t rgb[3];
    unsigned char start[4];
    int16_t i, k, plane, col;
    int ok = 1;

    ok &= fputc(10, out) != EOF;
    ok &= fputc(5, out) != EOF;
    ok &= fputc(1, out) != EOF;
    ok &= fputc(1, out) != EOF;
    ok &= putw(x1, out) != EOF;
    ok &= putw(y1, out) != EOF;
    ok &= putw(x2, out) != EOF;
    ok &= putw(y2, out) != EOF;
    ok &= putw(640, out) != EOF;
    ok &= putw(350, out) != EOF;
    for (i = 0; i < 16; i++) {
        ega_to_rgb(PALETTE[i], rgb);
        ok &= fwrite(rgb, 1, 3, out) == 3;
    }
    ok &= fputc(0, out) != EOF;
    ok &= fputc(4, out) != EOF;
    ok &= putw(line_length, out) != EOF;
    ok &= putw(1, out) != EOF;
    ok &= fwrite(&XMax, 8, 1, out) == 1;
    ok &= fwrite(&XMin, 8, 1, out) == 1;
    ok &= fwrite(&YMax, 8, 1, out) == 1;
    ok &= fwrite(&YMin, 8, 1, out) == 1;
    ok &= fwrite(&Pval, 8, 1, out) == 1;
    ok &= fwrite(&Qval, 8, 1, out) == 1;
    ok &= fwrite("          ", 1, 10, out) == 10;

    for (k = y1; k < y2 && ok; k++) {
        size_t n = 0;
        for (plane = 0; plane < 4; plane++)
            for (col = start_line; col < end_line; col++)
                row[n++] = read_screen((uint32_t)k * 80 + (uint32_t)col, plane);
        n = encode_row(row.data(), n, code.data());
        ok &= fwrite(code.data(), 1, n, out) == n;
    }

    ok = ok && fputc(12, out) != EOF;
    ok = ok && fwrite(&a, 8, 1, out) == 1 && fwrite(&b, 8, 1, out) == 1 && fwrite(&c, 8, 1, out) == 1;
    ok = ok && fwrite(&d, 8, 1, out) == 1 && fwrite(&e, 8, 1, out) == 1 && fwrite(&f, 8, 1, out) == 1;
    ok = ok && fwrite(colors, 2, 45, out) == 45;
    ok = ok && putw(max_iterations, out) != EOF && putw(color_option, out) != EOF;
    put_start(start_x, start);
    ok = ok && fwrite(start, 1, 4, out) == 4;
    put_start(start_y, start);
    ok = ok && fwrite(start, 1, 4, out) == 4;
    return ok;
}

void save_screen(int16_t x1, int16_t y1, int16_t x2, int16_t y2, char* file_name)
{
    FILE* test;
    FILE* out;
    int ok;

    pcx_message[0] = '\0';
    /* The counter's two digits must be there: other characters at 6 and 7
     * would be counted up into other names (even a '/'). */
    if (strlen(file_name) < 8 || file_name[6] < '0' || file_name[6] > '9' || file_name[7] < '0' || file_name[7] > '9') {
        message("\nCan't number %s.\n", file_name);
        return;
    }
    sound(256);
    for (;;) {
        test = fopen(file_name, "rb");
        if (test == NULL) {
            out = fopen(file_name, "wbx");   /* never over an existing file */
            if (out != NULL) {
                ok = write_image(out, x1, y1, x2, y2);
                if (dos_ferror(out))
                    ok = 0;
                if (fclose(out) != 0)
                    ok = 0;
                if (!ok) {
                    dos_remove(file_name);   /* no partial file under the name */
                    message("\nCan't write %s.\n", file_name);
                }
                break;
            }
            if (errno != EEXIST) {
                message("\nCan't create %s.\n", file_name);
                break;
            }
        } else {
            fclose(test);
        }
        if (file_name[6] == '9' && file_name[7] == '9') {
            /* The counter stays on the last name: a later save looks again. */
            message("\nNo free name: all 100 names taken.\n", file_name);
            break;
        }
        file_name[7]++;
        if (file_name[7] >= ':') {
            file_name[7] = '0';
            file_name[6]++;
        }
    }
    nosound();
}

/* Rows of 80 bytes in a 64 KB plane. */
#define PLANE_ROWS 819

static int16_t get16(const uint8_t* p)
{
    return (int16_t)(uint16_t)(p[0] | (p[1] << 8));
}

int16_t restore_screen_buffer(const uint8_t* data, size_t size, const char* file_name)
{
    int16_t x1, y1, x2, y2, i, k, j, pass, last_row, n;
    size_t pos;
    uint32_t position, row_start, line_end;
    int ch1, ch;

    pcx_message[0] = '\0';
    pcx_rows_decoded = 0;
    if (size < 1 || data[0] != 10) {
        message("\n%s is not a valid ZSoft file.\n", file_name);
        return 0;
    }
    /* The header and its coordinates are checked before anything is
     * changed: a short header or a window off the screen is refused. */
    if (size < 128) {
        message("\n%s ends inside its header.\n", file_name);
        return 0;
    }
    x1 = get16(data + 4);
    y1 = get16(data + 6);
    x2 = get16(data + 8);
    y2 = get16(data + 10);
    /* Rows below the screen (a 640x480 picture) would still fall inside
     * the adapter's 64 KB planes: they are accepted and left out; only a
     * window that reaches past plane memory, or past the right edge (its
     * rows would run into the next ones), is refused. */
    if (x1 < 0 || y1 < 0 || x1 > x2 || y1 > y2 || x2 > 639 || y2 > PLANE_ROWS) {
        message("\n%s holds a window outside the screen.\n", file_name);
        return 0;
    }
    last_row = y2 < 350 ? y2 : 350;
    setMode(16);
    cls(0);
    for (i = 0; i < 16; i++)
        setEGApalette(i, rgb_to_ega(data + 16 + 3 * i));
    memcpy(&XMax, data + 70, 8);
    memcpy(&XMin, data + 78, 8);
    memcpy(&YMax, data + 86, 8);
    memcpy(&YMin, data + 94, 8);
    memcpy(&Pval, data + 102, 8);
    memcpy(&Qval, data + 110, 8);

    outportb(0x3CE, 8);
    outportb(0x3CF, 0xFF);
    outportb(0x3CE, 3);
    outportb(0x3CF, 0x10);
    pos = 128;
    for (k = y1; k < last_row; k++) {
        row_start = (uint32_t)k * 80 + (uint32_t)(x1 / 8);
        line_end = (uint32_t)k * 80 + (uint32_t)(x2 / 8) + 1;
        position = row_start;
        j = 0;
        while (j < 4) {
            /* Past the end of the file every byte reads as 0xFF. */
            ch1 = pos < size ? data[pos++] : 0xFF;
            if ((ch1 & 0xC0) == 0xC0) {
                pass = (int16_t)(ch1 & 0x3F);
                ch = pos < size ? data[pos++] : 0xFF;
            } else {
                pass = 1;
                ch = ch1;
            }
            /* A run is stored a line's piece at a time; it may go on into
             * the next plane's line. */
            while (pass > 0 && j < 4) {
                n = line_end - position < (uint32_t)pass ? (int16_t)(line_end - position) : pass;
                display_run(position, j, (uint8_t)ch, (uint16_t)n);
                position += (uint32_t)n;
                pass = (int16_t)(pass - n);
                if (position == line_end) {
                    j++;
                    position = row_start;
                }
            }
        }
        pcx_rows_decoded++;
    }
    outportb(0x3CE, 3);
    outportb(0x3CF, 0);
    outportb(0x3CE, 8);
    outportb(0x3CF, 0xFF);
    return x2;
}

int16_t restore_parameters_buffer(const uint8_t* data, size_t size, const char* file_name)
{
    const uint8_t* t;
    pcx_message[0] = '\0';
    if (size < 1 || data[0] != 10) {
        message("\n%s is not a valid ZSoft file.\n", file_name);
        return 0;
    }
    if (size < 151 || data[size - 151] != 12) {
        message("\n%s is not Fractal file.\n", file_name);
        return 0;
    }
    t = data + size - 151;
    memcpy(&a, t + 1, 8);
    memcpy(&b, t + 9, 8);
    memcpy(&c, t + 17, 8);
    memcpy(&d, t + 25, 8);
    memcpy(&e, t + 33, 8);
    memcpy(&f, t + 41, 8);
    memcpy(colors, t + 49, 90);
    max_iterations = get16(t + 139);
    color_option = get16(t + 141);
    start_x = get_start(t + 143);
    start_y = get_start(t + 147);
    return 1;
}

/* The whole file, up to 16 MiB (a screen image is at most about 225 KB). */
static int read_file(const char* file_name, std::vector<uint8_t>* data)
{
    FILE* in = fopen(file_name, "rb");
    uint8_t chunk[65536];
    size_t n;
    if (in == NULL)
        return 0;
    while (data->size() < 16u * 1024 * 1024 && (n = fread(chunk, 1, sizeof chunk, in)) > 0)
        data->insert(data->end(), chunk, chunk + n);
    fclose(in);
    return 1;
}

int16_t restore_screen(const char* file_name)
{
    std::vector<uint8_t> data;
    if (!read_file(file_name, &data)) {
        message(dos_not_regular(file_name) ? "\n%s is not a regular file.\n" : "\nCan't find %s.\n", file_name);
        return 0;
    }
    return restore_screen_buffer(data.data(), data.size(), file_name);
}

int16_t restore_parameters(const char* file_name)
{
    FILE* in = fopen(file_name, "rb");
    uint8_t kept[152];  /* the first byte, then the trailer: the last 151 bytes */
    int c0;
    if (in == NULL) {
        message(dos_not_regular(file_name) ? "\n%s is not a regular file.\n" : "\nCan't find %s.\n", file_name);
        return 0;
    }
    c0 = fgetc(in);
    kept[0] = (uint8_t)c0;
    if (c0 != EOF && kept[0] == 10 && fseek(in, -151, SEEK_END) == 0 && fread(kept + 1, 1, 151, in) == 151) {
        fclose(in);
        return restore_parameters_buffer(kept, sizeof kept, file_name);
    }
    fclose(in);
    /* No first byte, a wrong one, or no room for a trailer: the buffer
     * reader gives the message. */
    return restore_parameters_buffer(kept, c0 == EOF ? 0 : 1, file_name);
}
