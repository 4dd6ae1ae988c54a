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

namespace pc {

constexpr uint32_t kPitClock = 1193182;

struct Speaker {
    std::atomic<uint32_t> frequency_hz{0};  // 0 = silent
    std::atomic<uint32_t> changes{0};       // bumped by every sound/nosound
    std::atomic<uint32_t> tone_starts{0};   // bumped by every sound
    std::atomic<uint32_t> last_frequency_hz{0};
    uint32_t beeps = 0;                     // BEL characters written
};

extern Speaker speaker;

void speaker_reset();
void speaker_sound(unsigned frequency);
void speaker_nosound();
void speaker_beep();

}  // namespace pc
