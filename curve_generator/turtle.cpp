/* The turtle interpreter: generators, substitution and the save stack. */
#include "curve_generator/morvane.h"
#include "pc/dos_names.h"

char generator[11][128];
int16_t length[12];
float divisor, div2, div3, angle;
float turtle_x, turtle_y, turtle_theta;
float store_x[32], store_y[32], store_theta[32];
int16_t index;

static void exchange(char* s, char one, char other)
{
    for (; *s; s++) {
        if (*s == one)
            *s = other;
        else if (*s == other)
            *s = one;
    }
}

void derive_generators()
{
    int16_t n;
    strcpy(generator[8], generator[7]);
    exchange(generator[8], '+', '-');
    exchange(generator[8], 'B', 'T');
    exchange(generator[8], 'b', 't');
    strcpy(generator[9], generator[7]);
    strrev(generator[9]);
    strcpy(generator[10], generator[8]);
    strrev(generator[10]);
    for (n = 9; n <= 10; n++) {
        exchange(generator[n], '<', '>');
        exchange(generator[n], '{', '}');
    }
    for (n = 0; n <= 10; n++)
        length[n] = (int16_t)strlen(generator[n]);
}

void turn(float angle)
{
    turtle_theta = turtle_theta + angle;
}

/* Turtle coordinates become 16-bit end points; far points (and NaN) are
 * held at +-16384 so that the mapped columns and rows and their
 * differences stay within 16 bits. Points on and near the screen are
 * untouched. */
static int16_t end_point(float v)
{
    if (!(v > -16384.0f))
        return -16384;
    if (v > 16383.0f)
        return 16383;
    return (int16_t)v;
}

/* The headings of a curve take a handful of values: the sine and cosine
 * of each are computed once (by the same functions, so to the same bits)
 * and kept, keyed by the heading's bit pattern. */
struct heading_entry {
    uint32_t bits;
    uint8_t used;
    double sine, cosine;
};
static heading_entry heading_cache[256];

static const heading_entry* heading(float theta_degrees)
{
    uint32_t bits;
    memcpy(&bits, &theta_degrees, sizeof bits);
    heading_entry* e = &heading_cache[(bits * 2654435761u) >> 24];
    if (!e->used || e->bits != bits) {
        const double theta = theta_degrees * 0.017453292;
        e->cosine = cos(theta);
        e->sine = sin(theta);
        e->bits = bits;
        e->used = 1;
    }
    return e;
}

void step(int16_t type, int16_t level, float turtle_r)
{
    const float x1 = turtle_x, y1 = turtle_y;
    const heading_entry* h = heading(turtle_theta);

    turtle_y = (float)(h->cosine * turtle_r + turtle_y);
    turtle_x = (float)(h->sine * turtle_r + turtle_x);
    if (level != 0 && type != 11) {
        generate(type, x1, y1, turtle_x, turtle_y, turtle_r, level);
        return;
    }
    if (type == 1)
        return;
    drawLine(end_point(x1), end_point(y1), end_point(turtle_x), end_point(turtle_y), 15);
}

void generate(int16_t type, float X1, float Y1, float X2, float Y2, float line_dim, int16_t level)
{
    float r;
    int16_t j;
    const int16_t n = (int16_t)(level - 1);
    (void)X2;

    if (type == 0)
        turtle_theta = Y2;
    r = line_dim / divisor;
    turtle_x = X1;
    turtle_y = Y1;
    for (j = 0; j < length[type]; j++) {
        switch (generator[type][j]) {
        case 'd': step(1, n, r); break;
        case 'D': step(2, n, r); break;
        case 'L': step(3, n, r); break;
        case 'R': step(4, n, r); break;
        case 'X': step(5, n, r); break;
        case 'Y': step(6, n, r); break;
        case 'T': step(7, n, r); break;
        case 'B': step(8, n, r); break;
        case 't': step(9, n, r); break;
        case 'b': step(10, n, r); break;
        case 'H': step(11, n, r); break;
        case '+': turn(angle); break;
        case '-': turn(-angle); break;
        case '{': r = r / div2; break;
        case '}': r = div2 * r; break;
        case '<': r = r / div3; break;
        case '>': r = div3 * r; break;
        case '[':
            /* Past 32 saved entries the state is not kept, but the depth is
             * counted, so that the matching ']' restores the right entry. */
            if (index >= 0 && index < 32) {
                store_x[index] = turtle_x;
                store_y[index] = turtle_y;
                store_theta[index] = turtle_theta;
            }
            if (index < 32767)
                index++;
            break;
        case ']':
            /* A ']' with nothing saved does nothing. */
            if (index > 0) {
                index--;
                if (index < 32) {
                    turtle_x = store_x[index];
                    turtle_y = store_y[index];
                    turtle_theta = store_theta[index];
                }
            }
            break;
        default:
            break;
        }
    }
}
