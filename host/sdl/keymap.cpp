/*
 * Turns SDL key presses and text into 16-bit BIOS key codes, scan code in the high byte and
 * character in the low one. key_down() handles keys whose code follows from the key and its
 * modifiers; text() handles characters, which depend on the layout. One press can raise both
 * events, so held_ and skip_text_ carry the decision from one to the other, and just one of them
 * yields the code.
 */
#include "host/sdl/keymap.h"

#include "pc/keyboard.h"

namespace host {

namespace {

struct Keypad {
    SDL_Keycode sym;
    uint16_t off, on, ctrl;  // NumLock off, NumLock on, Ctrl
};

// The columns for one key share a scan code with NumLock off or on: keypad 7 is 0x4700 as Home and
// 0x4737 with the character '7'.
constexpr Keypad kKeypad[] = {
    {SDLK_KP_7, 0x4700, 0x4737, 0x7700}, {SDLK_KP_8, 0x4800, 0x4838, 0x8D00}, {SDLK_KP_9, 0x4900, 0x4939, 0x8400},
    {SDLK_KP_4, 0x4B00, 0x4B34, 0x7300}, {SDLK_KP_5, 0x4C00, 0x4C35, 0x8F00}, {SDLK_KP_6, 0x4D00, 0x4D36, 0x7400},
    {SDLK_KP_1, 0x4F00, 0x4F31, 0x7500}, {SDLK_KP_2, 0x5000, 0x5032, 0x9100}, {SDLK_KP_3, 0x5100, 0x5133, 0x7600},
    {SDLK_KP_0, 0x5200, 0x5230, 0x9200}, {SDLK_KP_PERIOD, 0x5300, 0x532E, 0x9300},
};

struct Grey {
    SDL_Keycode sym;
    uint16_t plain, ctrl, alt;
};

// Grey keys with the E0 low byte of AH=10h; the standard read clears it.
constexpr Grey kGrey[] = {
    {SDLK_HOME, 0x47E0, 0x77E0, 0x9700},   {SDLK_UP, 0x48E0, 0x8DE0, 0x9800},   {SDLK_PAGEUP, 0x49E0, 0x84E0, 0x9900},
    {SDLK_LEFT, 0x4BE0, 0x73E0, 0x9B00},   {SDLK_RIGHT, 0x4DE0, 0x74E0, 0x9D00}, {SDLK_END, 0x4FE0, 0x75E0, 0x9F00},
    {SDLK_DOWN, 0x50E0, 0x91E0, 0xA000},   {SDLK_PAGEDOWN, 0x51E0, 0x76E0, 0xA100}, {SDLK_INSERT, 0x52E0, 0x92E0, 0xA200},
    {SDLK_DELETE, 0x53E0, 0x93E0, 0xA300},
};

}  // namespace

bool is_keypad_key(SDL_Keycode sym) {
    for (const auto& k : kKeypad)
        if (k.sym == sym) return true;
    return sym == SDLK_KP_DIVIDE || sym == SDLK_KP_MULTIPLY || sym == SDLK_KP_MINUS || sym == SDLK_KP_PLUS ||
           sym == SDLK_KP_ENTER;
}

// Returns 0 for a key that has no code of its own here, such as a plain letter, which text()
// delivers. Where several modifiers are down the order of the tests decides: Ctrl beats Alt for
// Enter, Alt beats Ctrl for function keys.
uint16_t bios_code_for_key(SDL_Keycode sym, uint16_t mod) {
    const bool shift = mod & KMOD_SHIFT, ctrl = mod & KMOD_CTRL, alt = mod & KMOD_ALT, num = mod & KMOD_NUM;
    switch (sym) {
        case SDLK_RETURN: return ctrl ? 0x1C0A : alt ? 0x1C00 : 0x1C0D;
        case SDLK_KP_ENTER: return ctrl ? 0xE00A : 0xE00D;
        case SDLK_ESCAPE: return alt ? 0x0100 : 0x011B;
        case SDLK_BACKSPACE: return ctrl ? 0x0E7F : alt ? 0x0E00 : 0x0E08;
        case SDLK_TAB: return ctrl ? 0x9400 : alt ? 0xA500 : shift ? 0x0F00 : 0x0F09;
        case SDLK_KP_DIVIDE: return ctrl ? 0x9500 : 0xE02F;
        case SDLK_KP_MULTIPLY: return ctrl ? 0x9600 : 0x372A;
        case SDLK_KP_MINUS: return ctrl ? 0x8E00 : 0x4A2D;
        case SDLK_KP_PLUS: return ctrl ? 0x9000 : 0x4E2B;
        default: break;
    }
    // Shift+F3 is 0x54 + 2 = 0x56, giving 0x5600. F11 and F12 do not continue these runs and have
    // their own bases below.
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        const uint16_t n = static_cast<uint16_t>(sym - SDLK_F1);
        const uint16_t base = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
        return static_cast<uint16_t>((base + n) << 8);
    }
    if (sym == SDLK_F11 || sym == SDLK_F12) {
        const uint16_t n = sym == SDLK_F12;
        const uint16_t base = alt ? 0x8B : ctrl ? 0x89 : shift ? 0x87 : 0x85;
        return static_cast<uint16_t>((base + n) << 8);
    }
    for (const auto& k : kKeypad)
        if (k.sym == sym) {
            if (ctrl) return k.ctrl;
            // Shift gives the other meaning of the NumLock state.
            return (num != shift) ? k.on : k.off;
        }
    for (const auto& g : kGrey)
        if (g.sym == sym) return alt ? g.alt : ctrl ? g.ctrl : g.plain;
    // Alt leaves the character byte 0; Ctrl puts the letter's place in the alphabet there, so
    // Ctrl+C ends in 3.
    if (sym >= SDLK_a && sym <= SDLK_z && (ctrl || alt)) {
        const uint16_t scan = static_cast<uint16_t>(pc::key_code_for_char(static_cast<uint8_t>(sym)) >> 8);
        if (alt) return static_cast<uint16_t>(scan << 8);
        return static_cast<uint16_t>((scan << 8) | (sym - SDLK_a + 1));
    }
    return 0;
}

void KeyInput::key_down(SDL_Keycode sym, uint16_t mod, std::vector<uint16_t>* out) {
    end_of_batch(out);  // a held letter whose text did not come is Alt+letter
    // Right Alt counts as AltGr only while left Alt is up.
    const bool altgr = (mod & KMOD_MODE) || ((mod & KMOD_RALT) && !(mod & KMOD_LALT));
    const uint16_t code = bios_code_for_key(sym, mod);
    if (altgr && !(mod & KMOD_CTRL) && sym >= SDLK_SPACE && sym < 0x80) {
        // Text decides: the layout's character, or Alt+letter without one.
        held_ = code;
        // A flag left by an earlier key that brought no text must not swallow the text awaited
        // here.
        skip_text_ = false;
        return;
    }
    // The key press already gave the code: drop the text that follows it
    // (keypad digits with NumLock, keypad operators, Ctrl/Alt+letters).
    skip_text_ = code && (is_keypad_key(sym) || (mod & (KMOD_CTRL | KMOD_ALT)));
    if (code) out->push_back(code);
}

// Text arriving cancels the held Alt code: if AltGr+Q types '@', only the '@' is delivered. A skip
// is used up by one text event.
void KeyInput::text(const char* utf8, std::vector<uint16_t>* out) {
    held_ = 0;
    if (skip_text_) {
        skip_text_ = false;
        return;
    }
    for (const uint16_t code : bios_codes_for_utf8(utf8)) out->push_back(code);
}

// Delivers the held code if no text replaced it. Clearing it makes a repeated call harmless; 0
// means nothing is held.
void KeyInput::end_of_batch(std::vector<uint16_t>* out) {
    if (held_) out->push_back(held_);
    held_ = 0;
}

}  // namespace host
