/*
 * Puts the emulated adapter into a video mode and performs runs of read-then-write pairs on its
 * planes. adapter_init ends in adapter_set_mode, which stores the mode, loads the registers,
 * clears memory if asked and then loads the colours; the mode has to be stored first because the
 * colour loader chooses by it. All of this works on the shared vga object, which the inline port
 * and memory functions use too, so values placed there directly must also be reflected in the
 * write-mode flag those functions test.
 */
#include "pc/adapter.h"

#include <cstring>
#include <new>

namespace pc {


namespace {

// The six level sets of the 256-colour DAC's hue runs (entries 20h-F7h).
constexpr uint8_t kHueLevels[9][5] = {
    {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
    {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
    {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10},
};
constexpr uint8_t kGreys[16] = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};
// Palette slot 6 points at DAC entry 14h, not 06h: that has red 2Ah and green 15h, a brown instead
// of a dark yellow. Slots 8 to 15 add 38h, which raises all three components by 15h.
constexpr uint8_t kEgaPalette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                     0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

void set_dac(int i, uint8_t r, uint8_t g, uint8_t b) {
    vga.dac[i][0] = r;
    vga.dac[i][1] = g;
    vga.dac[i][2] = b;
}

// Entry i of the 64-colour rgbRGB DAC of modes 3 and 16.
void load_ega_dac() {
    // Entries from 64 up are not used by this table, so they are blacked out to keep nothing of an
    // earlier mode.
    for (int i = 0; i < 256; ++i) set_dac(i, 0, 0, 0);
    for (int i = 0; i < 64; ++i) {
        const uint8_t r = static_cast<uint8_t>((i & 4 ? 0x2A : 0) + (i & 0x20 ? 0x15 : 0));
        const uint8_t g = static_cast<uint8_t>((i & 2 ? 0x2A : 0) + (i & 0x10 ? 0x15 : 0));
        const uint8_t b = static_cast<uint8_t>((i & 1 ? 0x2A : 0) + (i & 0x08 ? 0x15 : 0));
        set_dac(i, r, g, b);
    }
}

void load_vga_dac() {
    load_ega_dac();
    uint8_t first16[16][3];
    // The sixteen colours are copied out before the table is cleared, as their sources, such as
    // entry 38h, lie in the part that is about to be overwritten.
    for (int i = 0; i < 16; ++i) std::memcpy(first16[i], vga.dac[kEgaPalette[i]], 3);
    for (int i = 0; i < 256; ++i) set_dac(i, 0, 0, 0);
    for (int i = 0; i < 16; ++i) set_dac(i, first16[i][0], first16[i][1], first16[i][2]);
    for (int i = 0; i < 16; ++i) set_dac(0x10 + i, kGreys[i], kGreys[i], kGreys[i]);
    int n = 0x20;
    // Each row makes six runs of four, 24 entries, so nine rows fill 20h to F7h and the last eight
    // entries stay black. Rising runs use levels 0 to 3 and falling ones 4 to 1, so that no corner
    // colour appears twice.
    for (const auto& v : kHueLevels) {
        const uint8_t lo = v[0], hi = v[4];
        for (int k = 0; k < 4; ++k) set_dac(n++, v[k], lo, hi);      // blue -> magenta
        for (int k = 4; k > 0; --k) set_dac(n++, hi, lo, v[k]);      // magenta -> red
        for (int k = 0; k < 4; ++k) set_dac(n++, hi, v[k], lo);      // red -> yellow
        for (int k = 4; k > 0; --k) set_dac(n++, v[k], hi, lo);      // yellow -> green
        for (int k = 0; k < 4; ++k) set_dac(n++, lo, hi, v[k]);      // green -> cyan
        for (int k = 4; k > 0; --k) set_dac(n++, lo, v[k], hi);      // cyan -> blue
    }
}

void set_registers(const uint8_t (&seq)[5], const uint8_t (&gc)[9]) {
    std::memset(vga.seq, 0, sizeof vga.seq);
    std::memset(vga.gc, 0, sizeof vga.gc);
    std::memcpy(vga.seq, seq, sizeof seq);
    std::memcpy(vga.gc, gc, sizeof gc);
    std::memset(vga.latch, 0, sizeof vga.latch);
    vga.seq_index = 0;
    vga.gc_index = 0;
    // The registers were copied in without vga_out, so the plain-write flag must be worked out
    // again here.
    adapter_note_write_mode(1, vga.gc[1]);
}

}  // namespace

void adapter_init() {
#ifdef PC_HEAP_DISPLAY
    if (!vga.linear) {
        vga.packed = new uint32_t[65536];
        vga.linear = new uint8_t[65536];
    }
#endif
    // Must precede the mode set, which folds this value into the plain-write flag.
    vga.paced = machine.pace.writes_per_ms > 0;
    adapter_set_mode(3, false);
}

void adapter_load_default_colours() {
    if (vga.mode == 19) {
        // In mode 19 each palette register names the DAC entry of its own number, as the first
        // sixteen entries already hold the colours.
        for (int i = 0; i < 16; ++i) vga.palette[i] = static_cast<uint8_t>(i);
        load_vga_dac();
    } else {
        std::memcpy(vga.palette, kEgaPalette, 16);
        load_ega_dac();
    }
    vga.palette[16] = 0;
    display_touch();
}

void adapter_set_mode(uint8_t mode, bool keep_memory) {
    vga.mode = mode;
    switch (mode) {
        case 16: set_registers({0x03, 0x01, 0x0F, 0x00, 0x06}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF}); break;
        case 19: set_registers({0x03, 0x01, 0x0F, 0x00, 0x0E}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF}); break;
        // Any mode other than 16 and 19 gets the text registers.
        default: set_registers({0x03, 0x00, 0x03, 0x00, 0x02}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x0F, 0xFF}); break;
    }
    if (!keep_memory) {
        std::memset(vga.packed, 0, 65536 * sizeof vga.packed[0]);
        std::memset(vga.linear, 0, 65536);
        // Blank text cells are spaces with attribute 07h, not zero bytes.
        for (int i = 0; i < kTextCols * kTextRows; ++i) {
            vga.text[2 * i] = 0x20;
            vga.text[2 * i + 1] = 0x07;
        }
    }
    adapter_load_default_colours();
}

void vga_read_write_run(uint16_t offset, uint32_t count, uint8_t data) {
    if (count == 0) return;
    if (vga.paced) pace_writes(count);
#ifndef PC_TRACE
    const uint8_t rot = vga.gc[3] & 7;
    // The short way needs write mode 0 without set/reset or rotation, and a run that does not
    // wrap: offset FFFFh with count 2 has to continue at address 0, which the loop at the end
    // does.
    if ((vga.gc[5] & 3) == 0 && vga.gc[1] == 0 && rot == 0 && offset + count <= 65536u) {
        // Each address is latched just before it is written, so a plane's
        // new byte depends on its own old byte only.
        const uint32_t last = offset + count - 1;
        // Read before the loops change it, since the latches must end up with what the last
        // address held before its write.
        const uint32_t latch = vga.packed[last];
        const uint8_t function = (vga.gc[3] >> 3) & 3;
        const uint32_t bm = vga.gc[8] * 0x01010101u, keep = ~bm;
        const uint32_t d = data * 0x01010101u, planes = kPlaneBytes[vga.seq[2] & 15];
        uint32_t* word = &vga.packed[offset];
        switch (function) {
            case 0:
                // With bit mask F0h, data FFh and an old byte of 3Ch, a plane in the map mask
                // becomes F0h | 0Ch = FCh; the other planes keep their byte.
                for (uint32_t i = 0; i < count; ++i) word[i] = (word[i] & ~planes) | ((((d & bm) | (word[i] & keep))) & planes);
                break;
            case 1:
                for (uint32_t i = 0; i < count; ++i) word[i] = (word[i] & ~planes) | ((((d & word[i] & bm) | (word[i] & keep))) & planes);
                break;
            case 2:
                for (uint32_t i = 0; i < count; ++i) word[i] = (word[i] & ~planes) | (((((d | word[i]) & bm) | (word[i] & keep))) & planes);
                break;
            default:
                for (uint32_t i = 0; i < count; ++i) word[i] = (word[i] & ~planes) | (((((d ^ word[i]) & bm) | (word[i] & keep))) & planes);
                break;
        }
        std::memcpy(vga.latch, &latch, 4);
        display_touch();
        return;
    }
#endif
    for (uint32_t i = 0; i < count; ++i) {
        // The address wraps at 64 KB, and the read is made only to load the latches that the write
        // uses.
        const uint16_t a = static_cast<uint16_t>(offset + i);
        (void)vga_read(a);
        vga_write(a, data);
    }
}

bool adapter_is_text() { return vga.mode != 16 && vga.mode != 19; }

}  // namespace pc
