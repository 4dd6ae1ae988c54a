// The run time's console library (conio) and console stdio.
//
// conio: window, gotoxy, wherex, wherey, textcolor, textbackground,
//   clrscr, cprintf, cputs, putch, cscanf, getch, getche, kbhit, ungetch,
//   bioskey. Coordinates are 1-based and window-relative; the screen size
//   is the 80x25 of start-up. Output goes straight into the text cells in
//   textattr, wraps at the window's right column and scrolls only the
//   window; no "\n" to CR LF. In graphics modes the glyphs are drawn with
//   the mode's font in the foreground colour.
// stdio on the console: dos_printf, dos_puts, dos_putchar go through the
//   BIOS teletype ("\n" becomes CR LF, TAB expands to 8-column stops, the
//   cells keep their attributes, the whole screen scrolls; in graphics
//   modes colour 7 on black). dos_scanf reads DOS line input (echo,
//   Backspace, Esc cancels the line, 127 characters) and keeps the rest of
//   the line in the standard-input buffer.
// cscanf reads a line with echo and Backspace editing and converts it. The
//   character that ends the conversion is pushed back as ungetch does (the
//   next getch returns it, kbhit does not see it); what was typed after it
//   goes back into the keyboard buffer. Integer conversions store DOS
//   widths: %d, %i, %u, %x, %o a 16-bit int, %ld a 32-bit long.
// getch: an ungetch character first, then a key (INT 16h AH=10h); an
//   extended key gives 0, then its scan code. kbhit counts a pending scan
//   code and the keyboard buffer, not an ungetch character.
//
// Not modelled: directvideo, _wscroll, cgets, textmode, the second
// cursor page, ^C checking.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <string>

#include "pc/machine.h"

namespace pc {


void console_reset();
// Runs a scanf-style conversion over `text` (for tests and readers).
int scan_string(const char* text, const char* fmt, ...);

}  // namespace pc

void window(int left, int top, int right, int bottom);
void gotoxy(int x, int y);
int wherex();
int wherey();
void textcolor(int color);
void textbackground(int color);
void textattr(int attr);
void clrscr();
int putch(int c);
int cputs(const char* s);
int cprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int cscanf(const char* fmt, ...);
int getch();
int getche();
int kbhit();
int ungetch(int c);
int bioskey(int cmd);

int dos_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int dos_vprintf(const char* fmt, va_list ap);
int dos_puts(const char* s);
int dos_putchar(int c);
int dos_scanf(const char* fmt, ...);
