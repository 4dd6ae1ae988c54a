// What a program of the system sees of the PC: the DOS and BIOS calls by
// their DOS names. It may be included anywhere. The C library names that
// DOS gives other behaviour are mapped onto the model's by pc/dos_names.h,
// which a program's source file includes last.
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

// POSIX declares index() (in <string.h>, included above); the programs use
// the name for their own counters, which their headers declare.
#define index prog_index
