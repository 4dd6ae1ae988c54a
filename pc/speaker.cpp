/*
 * Keeps the shared speaker record up to date as tones start, stop and beep; nothing here makes a
 * sound.
 */
#include "pc/speaker.h"

namespace pc {


void speaker_reset() {
    speaker.frequency_hz = 0;
    speaker.changes = 0;
    speaker.tone_starts = 0;
    speaker.last_frequency_hz = 0;
    speaker.beeps = 0;
}

void speaker_sound(unsigned frequency) {
    if (frequency == 0) {
        speaker_nosound();
        return;
    }
    uint32_t divisor = kPitClock / frequency;
    if (divisor > 0xFFFF) divisor = 0xFFFF;
    // The pitch recorded follows the whole divisor: 5000 Hz gives 238, which sounds at 5013.
    speaker.frequency_hz = kPitClock / divisor;
    speaker.last_frequency_hz = kPitClock / divisor;
    ++speaker.tone_starts;
    ++speaker.changes;
}

void speaker_nosound() {
    speaker.frequency_hz = 0;
    ++speaker.changes;
}

void speaker_beep() { ++speaker.beeps; }

}  // namespace pc
