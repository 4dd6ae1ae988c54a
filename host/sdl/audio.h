// The PC speaker through SDL audio: a square wave at the speaker's
// frequency; a tone shorter than one buffer still sounds for 40 ms.
#pragma once

namespace host {

// Opens the audio device and starts the tone; silence, and no error, when
// there is none (the audio libraries' own complaints are hushed).
void open_speaker();

}  // namespace host
