// restore_screen and restore_parameters on one file's bytes.
#include "fuzz/fuzz_check.h"
#include "graphics_tools/ftools.h"
#include "graphics_tools/pcx.h"

int fuzz_pcx(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        pc::machine_reset();
        ready = true;
    }
    setMode(16);  /* every plane cleared, also beyond the screen */
    const int16_t x2 = restore_screen_buffer(data, size, "fuzz.pcx");
    if (pcx_message[0] == '\0') {
        /* A decode that succeeded drew exactly the rows its header names
         * that are on the screen. */
        FUZZ_CHECK(size >= 128);
        const int16_t x1 = (int16_t)(data[4] | (data[5] << 8)), y1 = (int16_t)(data[6] | (data[7] << 8));
        const int16_t y2 = (int16_t)(data[10] | (data[11] << 8));
        FUZZ_CHECK(x2 == (int16_t)(data[8] | (data[9] << 8)));
        /* Rows below the screen are left out. */
        FUZZ_CHECK(pcx_rows_decoded == (y1 < 350 ? (y2 < 350 ? y2 : 350) - y1 : 0));
        FUZZ_CHECK(x1 >= 0 && x1 <= x2 && x2 <= 639 && y1 >= 0 && y1 <= y2 && y2 <= 819);
        FUZZ_CHECK(pc::vga.mode == 16);
        FUZZ_CHECK(pc::vga.gc[3] == 0 && pc::vga.gc[8] == 0xFF);
    } else {
        FUZZ_CHECK(x2 == 0);
    }
    /* Nothing outside the 640x350 screen was written. */
    static const uint32_t zero[65536 - 28000] = {};
    FUZZ_CHECK(memcmp(pc::vga.packed + 28000, zero, sizeof zero) == 0);
    const int16_t got = restore_parameters_buffer(data, size, "fuzz.pcx");
    FUZZ_CHECK(got == 0 || got == 1);
    FUZZ_CHECK(got == 0 || (size >= 151 && data[0] == 10 && data[size - 151] == 12));
    return 0;
}
