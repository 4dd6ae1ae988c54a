// A small program for the host tests. It reads command keys with getch:
//   k  polls kbhit until a key waits, then prints "polls N key C"
//   d/v/o  divide by zero, 0/0, overflow      e  exit(5)
//   m  mode 19 with a pixel and a planar pixel  g  mode 16 with pixels
//   s  cscanf("%lf") and print it          q  return 7
//   l  loops for ever without a poll          n  return 0
// Every key read is echoed on the text screen as "<c>".
#include <cfloat>

#include "graphics_tools/ftools.h"
#include "pc/dos.h"
#include "pc/dos_names.h"

volatile double probe_zero = 0.0;
volatile double probe_big = DBL_MAX;
volatile long probe_spin = 0;

int main()
{
    for (;;) {
        int c = getch();
        cprintf("<%c>", c);
        switch (c) {
        case 'k': {
            long polls = 0;
            while (!kbhit()) polls++;
            int k = getch();
            printf("polls %ld key %c\n", polls, k);
            break;
        }
        case 'd': probe_big = 1.0 / probe_zero; break;
        case 'v': probe_big = probe_zero / probe_zero; break;
        case 'o': probe_big = probe_big * 10.0; break;
        case 'e': exit(5);
        case 'm': setMode(19); plot256(1, 0, 40); plot(3, 1, 15); break;
        case 'g': setMode(16); plot(0, 0, 14); plot(639, 349, 1); break;
        case 's': {
            double v = 0;
            cscanf("%lf", &v);
            cprintf("[%g]", v);
            break;
        }
        case 'q': return 7;
        case 'n': return 0;
        case 'l': for (;;) probe_spin = probe_spin + 1;
        default: break;
        }
    }
}
