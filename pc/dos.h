// What a program of the system sees of the PC: the DOS and BIOS calls by
// their DOS names. It maps the C library names that DOS gives other
// behaviour (console stdio, 16-bit getw/putw, rand, exit, the maths) onto
// the model's, so include it before the program's own headers and after
// any other library header.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/console.h"
#include "pc/dosfile.h"
#include "pc/farptr.h"
#include "pc/machine.h"
#include "pc/mathlib.h"
#include "pc/ports.h"
#include "pc/speaker.h"

inline void sound(unsigned frequency) { pc::speaker_sound(frequency); }
inline void nosound() { pc::speaker_nosound(); }

// The run time's generator: a 32-bit linear congruence, never seeded,
// giving 0 to 32767.
int dos_rand();
void dos_srand(unsigned seed);
char* strrev(char* s);
// atof as the run time's: the conversion itself never traps.
double dos_atof(const char* s);

#define printf dos_printf
#define puts dos_puts
#define putchar dos_putchar
#define scanf dos_scanf
#define fopen dos_fopen
#define fclose dos_fclose
#define fgetc dos_fgetc
#define fputc dos_fputc
#define fread dos_fread
#define fwrite dos_fwrite
#define fseek dos_fseek
#define getw dos_getw
#define putw dos_putw
#define rand dos_rand
#define atof dos_atof
#define srand dos_srand
#define exit dos_exit
#define log dos_log
#define sin dos_sin
#define cos dos_cos
#define main program_main
// POSIX declares index(); the programs use the name for their own counters.
#define index prog_index
