/*
 * Checks how SDL key presses and text turn into the 16-bit codes a BIOS keyboard read returns,
 * scan code in the high byte and character in the low one. The first two tests cover the separate
 * lookups for keys and for characters. The third plays whole batches of events through KeyInput,
 * which has to combine both sources so that a press gives one code and not two.
 */
#include <gtest/gtest.h>

#include "host/sdl/keymap.h"

using host::bios_code_for_key;
using host::bios_code_for_text;

// A result of 0 means the key gives no code here: a plain A is left to its text event, while
// Ctrl+A gives 0x1E01 at once. Arrow keys carry E0 in the low byte (Up is 0x48E0), unlike keypad 8
// without NumLock (0x4800). Shift reverses NumLock on the keypad, so 2 with both gives 0x5000 and
// with Shift alone 0x5032.
TEST(Keymap, KeysToBiosCodes) {
    struct Case {
        SDL_Keycode sym;
        uint16_t mod;
        uint16_t code;
    } cases[] = {
        {SDLK_RETURN, 0, 0x1C0D},          {SDLK_KP_ENTER, 0, 0xE00D},        {SDLK_RETURN, KMOD_LCTRL, 0x1C0A},
        {SDLK_ESCAPE, 0, 0x011B},          {SDLK_BACKSPACE, 0, 0x0E08},        {SDLK_BACKSPACE, KMOD_CTRL, 0x0E7F},
        {SDLK_TAB, 0, 0x0F09},             {SDLK_TAB, KMOD_LSHIFT, 0x0F00},    {SDLK_UP, 0, 0x48E0},
        {SDLK_DOWN, 0, 0x50E0},            {SDLK_LEFT, 0, 0x4BE0},             {SDLK_RIGHT, 0, 0x4DE0},
        {SDLK_HOME, 0, 0x47E0},            {SDLK_END, 0, 0x4FE0},              {SDLK_PAGEUP, 0, 0x49E0},
        {SDLK_PAGEDOWN, 0, 0x51E0},        {SDLK_INSERT, 0, 0x52E0},           {SDLK_DELETE, 0, 0x53E0},
        {SDLK_UP, KMOD_CTRL, 0x8DE0},      {SDLK_F1, 0, 0x3B00},               {SDLK_F10, 0, 0x4400},
        {SDLK_F1, KMOD_SHIFT, 0x5400},     {SDLK_F1, KMOD_CTRL, 0x5E00},       {SDLK_F1, KMOD_ALT, 0x6800},
        {SDLK_F11, 0, 0x8500},             {SDLK_F12, 0, 0x8600},              {SDLK_F12, KMOD_ALT, 0x8C00},
        {SDLK_KP_8, KMOD_NUM, 0x4838},     {SDLK_KP_8, 0, 0x4800},             {SDLK_KP_4, KMOD_NUM, 0x4B34},
        {SDLK_KP_6, KMOD_NUM, 0x4D36},     {SDLK_KP_2, KMOD_NUM, 0x5032},      {SDLK_KP_2, KMOD_NUM | KMOD_SHIFT, 0x5000},
        {SDLK_KP_2, KMOD_SHIFT, 0x5032},   {SDLK_KP_5, 0, 0x4C00},             {SDLK_KP_0, KMOD_NUM, 0x5230},
        {SDLK_KP_PERIOD, 0, 0x5300},       {SDLK_KP_MINUS, 0, 0x4A2D},         {SDLK_KP_DIVIDE, 0, 0xE02F},
        {SDLK_a, KMOD_CTRL, 0x1E01},       {SDLK_z, KMOD_CTRL, 0x2C1A},        {SDLK_c, KMOD_LALT, 0x2E00},
        {SDLK_a, 0, 0},                    {SDLK_a, KMOD_SHIFT, 0},            {SDLK_LSHIFT, 0, 0},
        {SDLK_1, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(bios_code_for_key(c.sym, c.mod), c.code) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
}

// Characters no US key types get scan code 0 and their CP437 byte: e acute, 0xE9, becomes 0x0082.
// The euro sign, 0x20AC, is not in CP437 and gives 0.
TEST(Keymap, TypedCharactersBecomeTheirUsKeys) {
    struct Case {
        uint32_t cp;
        uint16_t code;
    } cases[] = {{'a', 0x1E61}, {'A', 0x1E41}, {'z', 0x2C7A}, {'1', 0x0231}, {'!', 0x0221}, {' ', 0x3920},
                 {'{', 0x1A7B}, {'-', 0x0C2D}, {'.', 0x342E}, {0xE9, 0x0082}, {0xFC, 0x0081}, {0x20AC, 0}};
    for (const auto& c : cases) EXPECT_EQ(bios_code_for_text(c.cp), c.code) << c.cp;
}

// Key presses and text as SDL gives them with each layout, to what the
// program gets. AltGr types the layout's characters; left Alt and, on a
// US layout (no text comes), right Alt give Alt+letter.
TEST(Keymap, LayoutsWithAltGr) {
    struct Event {
        SDL_Keycode sym;  // 0: a text event
        uint16_t mod;
        // UTF-8, so one character may take several bytes: C2 B5 is the micro sign. Null for key
        // presses.
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;  // one batch
        // Compared in order as well: right Alt+X without text must give 0x2D00 before the 0x1E61
        // of the A that follows.
        std::vector<uint16_t> want;
    } cases[] = {
        {"US: a", {{SDLK_a, 0, nullptr}, {0, 0, "a"}}, {0x1E61}},
        {"US: left Alt+Q", {{SDLK_q, KMOD_LALT, nullptr}}, {0x1000}},
        {"US: right Alt+Q, no text", {{SDLK_q, KMOD_RALT, nullptr}}, {0x1000}},
        {"US: Ctrl+C", {{SDLK_c, KMOD_LCTRL, nullptr}, {0, 0, "c"}}, {0x2E03}},
        {"German: AltGr+Q is @", {{SDLK_q, KMOD_RALT, nullptr}, {0, 0, "@"}}, {0x0340}},
        {"German: AltGr+M is mu", {{SDLK_m, KMOD_RALT, nullptr}, {0, 0, "\xC2\xB5"}}, {0x00E6}},
        {"German: AltGr+E is the euro, which CP437 lacks", {{SDLK_e, KMOD_RALT, nullptr}, {0, 0, "\xE2\x82\xAC"}}, {}},
        {"German: AltGr+Q twice in a batch", {{SDLK_q, KMOD_RALT, nullptr}, {0, 0, "@"}, {SDLK_q, KMOD_RALT, nullptr}, {0, 0, "@"}},
         {0x0340, 0x0340}},
        {"German: AltGr as the mode key", {{SDLK_7, KMOD_MODE, nullptr}, {0, 0, "{"}}, {0x1A7B}},
        {"German: z is y", {{SDLK_y, 0, nullptr}, {0, 0, "z"}}, {0x2C7A}},
        {"German: left Alt+Q stays Alt", {{SDLK_q, KMOD_LALT, nullptr}, {0, 0, "q"}}, {0x1000}},
        {"French: AltGr+0 is @", {{SDLK_0, KMOD_RALT, nullptr}, {0, 0, "@"}}, {0x0340}},
        {"French: AltGr+E is the euro", {{SDLK_e, KMOD_RALT, nullptr}, {0, 0, "\xE2\x82\xAC"}}, {}},
        {"French: e acute", {{SDLK_2, 0, nullptr}, {0, 0, "\xC3\xA9"}}, {0x0082}},
        {"French: right Alt+letter without text, then a letter", {{SDLK_x, KMOD_RALT, nullptr}, {SDLK_a, 0, nullptr}, {0, 0, "a"}},
         {0x2D00, 0x1E61}},
        {"keypad with NumLock drops its text", {{SDLK_KP_8, KMOD_NUM, nullptr}, {0, 0, "8"}}, {0x4838}},
        {"right Alt+F4 stays Alt+F4", {{SDLK_F4, KMOD_RALT, nullptr}}, {0x6B00}},
    };
    for (const auto& c : cases) {
        // A fresh object for each case, so that a press still undecided in one cannot affect the
        // next.
        host::KeyInput input;
        std::vector<uint16_t> got;
        for (const auto& e : c.events) {
            if (e.sym) input.key_down(e.sym, e.mod, &got);
            else input.text(e.text, &got);
        }
        // Whether right Alt+Q means Alt+Q or AltGr depends on whether text follows. With no
        // further event in the batch, this call settles it as 0x1000; had the text @ come, the
        // result would be 0x0340 alone.
        input.end_of_batch(&got);
        EXPECT_EQ(got, c.want) << c.what;
    }
}
