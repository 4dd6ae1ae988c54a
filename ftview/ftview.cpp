/* ftview: opens a screen image file, shows it, picks on it and saves it.
 *
 *   ftview [host options] FILE     show FILE; 1 2 3 run the cursor (corner,
 *                                  corner, point), s saves the screen as
 *                                  screen00.pcx, screen01.pcx ..., Esc or q ends
 *   ftview --info FILE             print the file's parameters and end
 */
#include "graphics_tools/ftools.h"
#include "graphics_tools/pcx.h"
#include "pc/dos_names.h"

extern const char* const program_operand_name;
const char* const program_operand_name = "[--info] FILE";

bool program_accepts_option(const char* option)
{
    return strcmp(option, "--info") == 0;
}

static void print_parameters()
{
    int16_t i;
    fprintf(stdout, "XMax = %.17g\nXMin = %.17g\nYMax = %.17g\nYMin = %.17g\nPval = %.17g\nQval = %.17g\n",
            XMax, XMin, YMax, YMin, Pval, Qval);
    fprintf(stdout, "a = %.17g\nb = %.17g\nc = %.17g\nd = %.17g\ne = %.17g\nf = %.17g\n", a, b, c, d, e, f);
    for (i = 0; i < 15; i++)
        fprintf(stdout, "colors[%d] = %d %d %d\n", i, colors[i][0], colors[i][1], colors[i][2]);
    fprintf(stdout, "max_iterations = %d\ncolor_option = %d\nstart_x = %.9g\nstart_y = %.9g\n", max_iterations,
            color_option, start_x, start_y);
}

/* --info runs before any window or script: on the machine (just reset),
 * without a screen shown. */
int program_preflight(int argc, char** argv)
{
    if (argc < 2 || strcmp(argv[1], "--info") != 0)
        return -1;
    if (argc != 3) {
        fprintf(stderr, "usage: ftview --info FILE\n");
        return 1;
    }
    restore_screen(argv[2]);
    if (pcx_message[0] == '\0')
        restore_parameters(argv[2]);
    if (pcx_message[0] != '\0') {
        /* the message without its leading newline */
        fputs(pcx_message[0] == '\n' ? pcx_message + 1 : pcx_message, stdout);
        return 1;
    }
    print_parameters();
    return 0;
}

int main(int argc, char* argv[])
{
    static char name[16] = "screen00.pcx";
    int key;

    if (argc != 2) {
        printf("usage: ftview [--info] FILE\n");
        exit(1);
    }
    restore_screen(argv[1]);
    if (pcx_message[0] != '\0')
        exit(1);                             /* the message stands on the screen */
    restore_parameters(argv[1]);
    for (;;) {
        key = getch();
        if (key == 0) {
            getch();                         /* an extended key: nothing here */
            continue;
        }
        switch (key) {
        case '1': move_cursor(0, 15, 0, 0); break;
        case '2': move_cursor(1, 15, 0, 0); break;
        case '3': move_cursor(2, 15, 0, 0); break;
        case 's': case 'S': save_screen(0, 0, 639, 350, name); break;
        case 27: case 'q': case 'Q': return 0;
        default: break;
        }
    }
}
