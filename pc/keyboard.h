// The keyboard: the BIOS type-ahead buffer.
//
// Modelled:
//   buffer  15 entries of 16-bit codes (scan code high, character low), as
//           INT 16h AH=10h would return them; filled by the host.
//   INT 16h AH=00h/01h (standard read/peek, with the enhanced-key filter),
//           AH=10h/11h (enhanced read/peek), AH=02h (shift flags).
//   hooks   a blocking read that finds the buffer empty calls the host's
//           wait hook, which must put a key in or end the run; a poll that
//           finds it empty calls the host's poll hook.
//
// Not modelled: the keyboard controller, scan-code sets, typematic rate,
// Ctrl+Break, Alt+keypad entry (hosts deliver finished codes).
#pragma once
union REGS;
#include <cstdint>

#include "pc/machine.h"

namespace pc {


void keyboard_reset();
// Appends a key; false (and the key is dropped) when the buffer is full.
bool keyboard_push(uint16_t code);
// Puts a key in front of the others, as if typed before them.
bool keyboard_push_front(uint16_t code);

inline bool keyboard_empty() { return kbd.count == 0; }
inline uint16_t keyboard_front() { return kbd.codes[kbd.head]; }
inline uint16_t keyboard_pop() {
    const uint16_t c = kbd.codes[kbd.head];
    kbd.head = (kbd.head + 1) % kKeyBufferSize;
    --kbd.count;
    return c;
}

// A poll of the buffer: true when a key waits (the key stays).
inline bool keyboard_poll() {
    if (kbd.count) return true;
    if (hooks.poll) hooks.poll();
    return kbd.count != 0;
}

// Waits (through the host) until the buffer holds a key.
void keyboard_wait();

// INT 16h services. bios_read_key(true) is AH=10h, (false) AH=00h.
uint16_t bios_read_key(bool enhanced);
// AH=01h/11h: true and *code when a key waits.
bool bios_peek_key(bool enhanced, uint16_t* code);
uint8_t bios_shift_flags();

// The code a US keyboard gives for character c (Shift implied), 0 if none.
uint16_t key_code_for_char(uint8_t c);

// The keyboard BIOS, INT 16h: AH=00h/10h read, 01h/11h peek (ZF when no
// key), 02h shift flags.
void keyboard_service(union ::REGS* r);

}  // namespace pc
