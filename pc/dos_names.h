// The C library names that DOS gives other behaviour, mapped onto the
// model's: console stdio, 16-bit getw/putw, rand, exit, the maths, and the
// program's main (which the host calls). A program's source file includes
// this last, after every other header, so that no library header sees the
// new names.
#pragma once
#include "pc/dos.h"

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
