// SDL key events to BIOS keyboard codes (INT 16h AH=10h form).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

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

// The person's key presses and typed text, as SDL reports them, to BIOS
// codes. A press that gives a code of its own (bios_code_for_key) drops
// the text that follows it. AltGr (right Alt, or the layout's mode key)
// types what the layout gives: a right-Alt letter waits for its text, and
// only if none comes in the same batch of events is it Alt+letter (right
// Alt on a US layout).
class KeyInput {
public:
    void key_down(SDL_Keycode sym, uint16_t mod, std::vector<uint16_t>* out);
    void text(const char* utf8, std::vector<uint16_t>* out);
    // After each batch of events.
    void end_of_batch(std::vector<uint16_t>* out);

private:
    bool skip_text_ = false;
    uint16_t held_ = 0;  // a right-Alt letter waiting for its text
};

}  // namespace host
