// The PC speaker.
//
// Modelled: sound(f) starts a square tone of f Hz (PIT channel 2, divisor
// 1193182 / f), nosound() stops it. The model records the tone and counts
// the changes; the window host plays it, the headless host stays silent.
// A tone below 19 Hz (the divisor no longer fits 16 bits) sounds at 19 Hz;
// sound(0) is taken as nosound().
//
// Not modelled: ports 42h/43h/61h, other PIT channels, the BIOS beep timing.
#pragma once
#include <atomic>
#include <cstdint>

#include "pc/machine.h"

namespace pc {


void speaker_reset();
void speaker_sound(unsigned frequency);
void speaker_nosound();
void speaker_beep();

}  // namespace pc
