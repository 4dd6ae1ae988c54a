// SDL key events to BIOS keyboard codes (INT 16h AH=10h form).
#pragma once
#include <SDL.h>

#include <cstdint>

#include "host/keys.h"

namespace host {

// A key press that is not a printable character (those come as text):
// Enter, Esc, Backspace, Tab, the grey keys, F1-F12, the keypad (by the
// NumLock state in mod), Ctrl+letters and Alt+letters. 0 when the key
// gives nothing here (a printable key, a modifier alone).
uint16_t bios_code_for_key(SDL_Keycode sym, uint16_t mod);

// True for keypad keys, whose text input must be ignored (the key press
// already gave the keypad's own code).
bool is_keypad_key(SDL_Keycode sym);

}  // namespace host
