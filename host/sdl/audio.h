// The PC speaker through SDL audio: a square wave at the speaker's
// frequency; a tone shorter than one buffer still sounds for 40 ms. The
// device runs only while there is something to hear.
#pragma once

namespace host {

// Opens the audio device and starts the tone; silence, and no error, when
// there is none (the audio libraries' own complaints are hushed).
void open_speaker();
// From the window's loop: opens the device when a tone starts, closes it a
// second after the last one stopped (so that an idle program wakes nothing).
// Returns in how many ms it wants to be called again, -1 if only after the
// next change.
int speaker_update();

}  // namespace host
