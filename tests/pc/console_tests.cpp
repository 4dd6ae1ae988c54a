/*
 * Runs the console calls against the machine: output goes into text cells or pixels, input comes
 * from keys queued by type and type_codes. Window coordinates start at 1, while the bios cursor,
 * attr_at and text_row count from 0, so the expected positions are shifted by one. Input can wait
 * in three places, the keyboard buffer, a single pushed-back character and the line buffer of
 * dos_scanf, and many tests check which of them a call looks at.
 */
#include <gtest/gtest.h>

#include <string>

#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/console.h"
#include "pc/keyboard.h"
#include "tests/support/machine_fixture.h"

using namespace pc;
using testing_support::MachineTest;

class ConsoleTest : public MachineTest {};

TEST_F(ConsoleTest, PositionsAreRelativeToTheWindowAndOutsidePositionsAreIgnored) {
    window(9, 9, 62, 19);
    // Column 3 of a window that starts at 9 is screen column 11, or 10 counted from 0.
    gotoxy(3, 2);
    EXPECT_EQ(bios.cursor_col, 10);
    EXPECT_EQ(bios.cursor_row, 9);
    EXPECT_EQ(wherex(), 3);
    EXPECT_EQ(wherey(), 2);
    // The window is 54 columns by 11 rows, so 55 and 12 are the first positions past its edges. A
    // refused move must leave the cursor where it was.
    for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {55, 1}, {1, 12}, {-1, 3}}) {
        gotoxy(x, y);
        EXPECT_EQ(wherex(), 3) << x << "," << y;
        EXPECT_EQ(wherey(), 2) << x << "," << y;
    }
    window(0, 1, 80, 25);  // invalid: ignored
    EXPECT_EQ(con.left, 9);
}

TEST_F(ConsoleTest, ClrscrPaintsTheWindowInTextattr) {
    textbackground(1);
    textcolor(14);
    window(3, 5, 78, 22);
    clrscr();
    // The background goes into the high half of the attribute, so 1 and 14 make 1Eh. The checks
    // take the window's corners and the cells just beside them.
    EXPECT_EQ(attr_at(2, 4), 0x1E);
    EXPECT_EQ(attr_at(77, 21), 0x1E);
    EXPECT_EQ(attr_at(1, 4), 0x07);
    EXPECT_EQ(attr_at(78, 21), 0x07);
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
}

TEST_F(ConsoleTest, CprintfWrapsAndScrollsInsideTheWindowOnly) {
    window(1, 1, 80, 25);
    gotoxy(1, 25);
    cprintf("outside");
    window(11, 3, 15, 4);  // 5 x 2
    textattr(0x2F);
    // Five characters fill the top row and the other two wrap to the second.
    cprintf("abcdefg");
    EXPECT_EQ(text_row(2, 10, 14), "abcde");
    EXPECT_EQ(text_row(3, 10, 11), "fg");
    cprintf("hij");  // fills the bottom-right cell: the window scrolls at once
    EXPECT_EQ(text_row(2, 10, 14), "fghij");
    EXPECT_EQ(text_row(3, 10, 14), "     ");
    EXPECT_EQ(attr_at(10, 3), 0x2F);
    EXPECT_EQ(text_row(24, 0, 6), "outside");  // the rest of the screen stays
    // The x is on the bottom row when \n scrolls it up, and y then lands in column 2 because there
    // was no carriage return.
    cprintf("x\ny");  // \n: down one row, same column
    EXPECT_EQ(text_row(2, 10, 14), "x    ");
    EXPECT_EQ(text_row(3, 10, 14), " y   ");
}

TEST_F(ConsoleTest, PrintfKeepsTheAttributesAlreadyInTheCells) {
    textattr(0x4F);
    window(15, 5, 60, 8);
    clrscr();
    gotoxy(3, 1);
    // The text starts at screen column 16 and ends at 20, so the tab moves to 24, the next
    // multiple of 8. Tabs and the line end follow the screen, not the window.
    dos_printf("Hello\tX\n");
    EXPECT_EQ(text_row(4, 16, 21), "Hello ");
    EXPECT_EQ(text_row(4, 24, 24), "X");
    EXPECT_EQ(attr_at(16, 4), 0x4F);
    EXPECT_EQ(bios.cursor_row, 5);
    EXPECT_EQ(bios.cursor_col, 0);  // CR LF
}

TEST_F(ConsoleTest, CscanfLeavesItsEnterWaitingForGetchButNotForKbhit) {
    type("2.5\r");
    double v = 0;
    EXPECT_EQ(cscanf("%lf", &v), 1);
    EXPECT_DOUBLE_EQ(v, 2.5);
    // The Enter sits in the pushed-back slot. kbhit looks past that slot, while getch empties it
    // first.
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(getch(), '\r');
    EXPECT_EQ(text_row(0, 0, 2), "2.5");
}

TEST_F(ConsoleTest, CscanfSkipsThePushedBackEnterOfTheLastField) {
    type("1\r-2.5\r");
    double a = 0, b = 0;
    cscanf("%lf", &a);
    // The Enter left by the first call is read as leading white space here and does not end the
    // new field.
    cscanf("%lf", &b);
    EXPECT_DOUBLE_EQ(a, 1.0);
    EXPECT_DOUBLE_EQ(b, -2.5);
}

TEST_F(ConsoleTest, CscanfPutsWhatFollowsABlankBackIntoTheKeyboardBuffer) {
    type("abc de\r");
    char name[32] = {};
    EXPECT_EQ(cscanf("%s", name), 1);
    EXPECT_STREQ(name, "abc");
    EXPECT_EQ(kbhit(), 1);  // "de\r" waits in the buffer
    EXPECT_EQ(getch(), ' ');  // the blank was pushed back
    EXPECT_EQ(getch(), 'd');
    EXPECT_EQ(getch(), 'e');
    EXPECT_EQ(getch(), '\r');
}

TEST_F(ConsoleTest, CscanfEditsWithBackspace) {
    type("12\b3\r");
    // %d stores 16 bits, as an int has that size for these programs.
    int16_t v = 0;
    cscanf("%d", &v);
    EXPECT_EQ(v, 13);
    // The backspace takes the 2 off the screen as well as out of the field.
    EXPECT_EQ(text_row(0, 0, 2), "13 ");
}

TEST_F(ConsoleTest, CscanfThatConvertsNothingLeavesTheVariable) {
    type("abc\r");
    double v = 7;
    EXPECT_EQ(cscanf("%lf", &v), 0);
    EXPECT_EQ(v, 7);
}

TEST_F(ConsoleTest, GetchOfAnExtendedKeyGivesZeroThenTheScanCode) {
    // A low byte of 0 or E0h marks an extended key, and both come out as 0 followed by the scan
    // code.
    type_codes({0x4800, 0x48E0, 0x1E61});
    EXPECT_EQ(getch(), 0);
    // Unlike a pushed-back character, the second half of an extended key does count as a waiting
    // key.
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(getch(), 0x48);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 0x48);
    EXPECT_EQ(getch(), 'a');
}

TEST_F(ConsoleTest, UngetchHoldsOneCharacter) {
    EXPECT_EQ(ungetch('x'), 'x');
    // The slot is taken, so the second character is refused and the first one stays.
    EXPECT_EQ(ungetch('y'), EOF);
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(getche(), 'x');
    EXPECT_EQ(text_row(0, 0, 0), " ");  // not echoed
}

TEST_F(ConsoleTest, ScanfKeepsTheRestOfItsLineFromGetch) {
    type("koch.lsy more\rq");
    char name[32] = {};
    EXPECT_EQ(dos_scanf("%s", name), 1);
    EXPECT_STREQ(name, "koch.lsy");
    EXPECT_EQ(getch(), 'q');
    // The rest of the line stays in the line buffer with its Enter turned into \n, so getch went
    // on to the next key.
    EXPECT_EQ(con.stdin_buffer, " more\n");
    // Nothing new is typed here: the word comes from the kept line.
    EXPECT_EQ(dos_scanf("%s", name), 1);
    EXPECT_STREQ(name, "more");
    EXPECT_EQ(text_row(0, 0, 12), "koch.lsy more");
    EXPECT_EQ(bios.cursor_row, 1);
}

TEST_F(ConsoleTest, BioskeyServices) {
    type_codes({0x4838});
    EXPECT_EQ(bioskey(1), 0x4838);
    EXPECT_EQ(bioskey(0), 0x4838);
    EXPECT_EQ(bioskey(1), 0);
    // Bit 20h of the shift state is Num Lock, which reads as on.
    EXPECT_EQ(bioskey(2) & 0x20, 0x20);
}

TEST_F(ConsoleTest, GraphicsModeTextUsesTheModesFont) {
    bios_set_mode(16);
    gotoxy(2, 1);
    dos_printf("A");
    // The character is also recorded by row and column from 0, beside the pixels drawn for it.
    EXPECT_EQ(bios.gfx_chars[0][1], 'A');
    // 8x14 'A' in colour 7: some pixel of the cell is lit in light grey.
    int lit = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 8; x < 16; ++x) lit += vga_planar_pixel(x, y) == 7;
    EXPECT_GT(lit, 10);
    bios_set_mode(19);
    window(1, 1, 80, 25);
    gotoxy(6, 25);
    dos_printf("P");
    EXPECT_EQ(bios.gfx_chars[24][5], 'P');
    int lit19 = 0;
    // Row 25 of 8-line cells begins at y = 24 * 8 = 192, and column 6 at x = 40.
    for (int y = 192; y < 200; ++y)
        for (int x = 40; x < 48; ++x) lit19 += vga.linear[y * 320 + x] == 7;
    EXPECT_GT(lit19, 5);
}

TEST(ScanString, Conversions) {
    int16_t i = 0;
    int32_t l = 0;
    double d = 0;
    float f = 0;
    char s[16] = {};
    // The l decides the width: 70000 needs the 32-bit target of %ld, and %lf stores a double where
    // %f stores a float.
    EXPECT_EQ(scan_string(" -12 70000 1.5e3 2.25 word", "%d %ld %lf %f %s", &i, &l, &d, &f, s), 5);
    EXPECT_EQ(i, -12);
    EXPECT_EQ(l, 70000);
    EXPECT_EQ(d, 1500.0);
    EXPECT_EQ(f, 2.25f);
    EXPECT_STREQ(s, "word");
    EXPECT_EQ(scan_string("abcdef", "%3s", s), 1);
    EXPECT_STREQ(s, "abc");
    // Input that ends before any conversion gives EOF, unlike text that fails to match, which
    // gives 0.
    EXPECT_EQ(scan_string("", "%d", &i), EOF);
}
