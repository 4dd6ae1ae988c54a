// The EGA/VGA adapter.
//
// Modelled:
//   ports   0x3C4/0x3C5  sequencer index/data   (SR2 Map Mask, SR4 Memory Mode)
//           0x3CE/0x3CF  graphics controller    (GR0 Set/Reset, GR1 Enable Set/Reset,
//                        GR2 Color Compare, GR3 Data Rotate/Function Select,
//                        GR4 Read Map Select, GR5 Graphics Mode, GR6 Misc,
//                        GR7 Color Don't Care, GR8 Bit Mask)
//   memory  four 64 KB planes and their latches, reached through vga_read and
//           vga_write (write modes 0-3, read modes 0-1); the mode-19 linear
//           frame buffer (vga_linear_*); the 80x25 text buffer (char, attr).
//   colour  16 attribute palette registers (+ overscan), 256 DAC registers.
//   modes   3 (text), 16 (640x350 planar), 19 (320x200 linear) with their
//           mode-set defaults.
//
// In mode 19 the planes are not the picture: they form a 640x350 overlay
// that the hosts show over the 256-colour picture (colour 0 transparent).
//
// Not modelled: CRTC and attribute-controller ports, odd/even and CGA
// addressing, more than one display page, split screen, panning, blinking.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pc/machine.h"

namespace pc {


// Sets mode 3 with cleared memory.
void adapter_init();
// Sets a mode's registers, palette and DAC; clears memory unless keep_memory.
void adapter_set_mode(uint8_t mode, bool keep_memory);
// Loads the default palette registers and DAC of the current mode.
void adapter_load_default_colours();

// Marks the picture as changed (for display_changed): a relaxed atomic
// store, as a host may read and clear the mark on another thread. On
// x86-64 it is written as the one instruction such a store is there: GCC
// treats its own atomic operations as a barrier to every memory access
// around them, which would make each pixel write reload the registers and
// the planes after it (about 1.4 ns of the 7 a pixel).
[[gnu::always_inline]] inline void display_touch() {
#if defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
    asm volatile("movb $1, %0" : "=m"(vga.dirty));
#else
    std::atomic_ref<uint8_t>(vga.dirty).store(1, std::memory_order_relaxed);
#endif
}

// Slows display-memory writes to the host's pace (pc/pace.h).
void pace_writes(uint32_t count);

// Keeps vga.plain_write: write mode 0, no set/reset, no rotation, replace,
// and not paced (a paced write takes the general path, which paces it).
// One byte that vga_write tests, in place of three registers (which the
// compiler would read as one word just after their byte stores: a
// store-forwarding stall on every pixel). The register just written is
// taken from its value, the other two read a byte each.
[[gnu::always_inline]] inline void adapter_note_write_mode(uint8_t index, uint8_t value) {
    const uint8_t gr1 = index == 1 ? value : vga.gc[1];
    const uint8_t gr3 = index == 3 ? value : vga.gc[3];
    const uint8_t gr5 = index == 5 ? value : vga.gc[5];
    vga.plain_write = static_cast<uint8_t>((gr5 & 3) == 0 && gr1 == 0 && gr3 == 0 && !vga.paced);
}

// --- port output ----------------------------------------------------------
[[gnu::always_inline]] inline void vga_out(uint16_t port, uint8_t value) {
    PC_TRACE_RECORD('o', port, value);
    switch (port) {
        case 0x3C4: vga.seq_index = value; break;
        case 0x3C5: vga.seq[vga.seq_index] = value; break;
        case 0x3CE: vga.gc_index = value; break;
        case 0x3CF: {
            const uint8_t index = vga.gc_index;
            vga.gc[index] = value;
            if (index == 1 || index == 3 || index == 5) adapter_note_write_mode(index, value);
            break;
        }
        default: break;
    }
}

// --- planar memory through the graphics controller ------------------------
inline uint8_t vga_logic(uint8_t data, uint8_t latch, uint8_t function) {
    switch (function) {
        case 1: return data & latch;
        case 2: return data | latch;
        case 3: return data ^ latch;
        default: return data;
    }
}

// Byte p of the word is 0xFF where bit p of the map mask is set.
inline constexpr uint32_t kPlaneBytes[16] = {
    0x00000000u, 0x000000FFu, 0x0000FF00u, 0x0000FFFFu, 0x00FF0000u, 0x00FF00FFu, 0x00FFFF00u, 0x00FFFFFFu,
    0xFF000000u, 0xFF0000FFu, 0xFF00FF00u, 0xFF00FFFFu, 0xFFFF0000u, 0xFFFF00FFu, 0xFFFFFF00u, 0xFFFFFFFFu};

[[gnu::always_inline]] inline uint8_t vga_read(uint16_t offset) {
    const uint32_t word = vga.packed[offset];
    std::memcpy(vga.latch, &word, 4);
    PC_TRACE_RECORD('r', offset, vga.plane(vga.gc[4] & 3, offset));
    if (vga.gc[5] & 0x08) {  // read mode 1: colour compare
        uint8_t result = 0xFF;
        for (int p = 0; p < 4; ++p) {
            if (!(vga.gc[7] & (1u << p))) continue;
            const uint8_t want = (vga.gc[2] >> p) & 1 ? 0xFF : 0x00;
            result &= static_cast<uint8_t>(~(vga.latch[p] ^ want));
        }
        return result;
    }
    return static_cast<uint8_t>(word >> (8 * (vga.gc[4] & 3)));
}

[[gnu::always_inline]] inline void vga_write(uint16_t offset, uint8_t data) {
    PC_TRACE_RECORD('w', offset, data);
    display_touch();  // first: the register loads below need not be redone after it
    const uint8_t map_mask = vga.seq[2];
    if (vga.plain_write) [[likely]] {
        // Write mode 0, replace, no rotation, no set/reset: the common case,
        // all four planes in one word.
        uint32_t latch;
        std::memcpy(&latch, vga.latch, 4);
        const uint32_t bit_mask = vga.gc[8] * 0x01010101u;
        const uint32_t v = ((data * 0x01010101u) & bit_mask) | (latch & ~bit_mask);
        const uint32_t planes = kPlaneBytes[map_mask & 15];
        uint32_t& word = vga.packed[offset];
        word = (word & ~planes) | (v & planes);
        return;
    }
    if (vga.paced) pace_writes(1);
    const uint8_t function = (vga.gc[3] >> 3) & 3;
    const uint8_t rot = vga.gc[3] & 7;
    const uint8_t rotated = rot ? static_cast<uint8_t>((data >> rot) | (data << (8 - rot))) : data;
    const uint8_t bit_mask = vga.gc[8];
    switch (vga.gc[5] & 3) {
        case 0:
            for (int p = 0; p < 4; ++p) {
                if (!(map_mask & (1u << p))) continue;
                uint8_t d = rotated;
                if (vga.gc[1] & (1u << p)) d = (vga.gc[0] & (1u << p)) ? 0xFF : 0x00;
                d = vga_logic(d, vga.latch[p], function);
                vga.plane(p, offset) = static_cast<uint8_t>((d & bit_mask) | (vga.latch[p] & ~bit_mask));
            }
            break;
        case 1:
            for (int p = 0; p < 4; ++p)
                if (map_mask & (1u << p)) vga.plane(p, offset) = vga.latch[p];
            break;
        case 2:
            for (int p = 0; p < 4; ++p) {
                if (!(map_mask & (1u << p))) continue;
                uint8_t d = (data & (1u << p)) ? 0xFF : 0x00;
                d = vga_logic(d, vga.latch[p], function);
                vga.plane(p, offset) = static_cast<uint8_t>((d & bit_mask) | (vga.latch[p] & ~bit_mask));
            }
            break;
        default: {
            const uint8_t mask = rotated & bit_mask;
            for (int p = 0; p < 4; ++p) {
                if (!(map_mask & (1u << p))) continue;
                uint8_t d = (vga.gc[0] & (1u << p)) ? 0xFF : 0x00;
                d = vga_logic(d, vga.latch[p], function);
                vga.plane(p, offset) = static_cast<uint8_t>((d & mask) | (vga.latch[p] & ~mask));
            }
            break;
        }
    }
}

// count read-then-write pairs at offset, offset + 1, ...: the same memory,
// latches and registers as vga_read(a) followed by vga_write(a, data) for
// each, done a plane at a time where the registers allow.
void vga_read_write_run(uint16_t offset, uint32_t count, uint8_t data);

// --- the mode-19 frame buffer ---------------------------------------------
inline uint8_t vga_linear_read(uint16_t offset) { return vga.linear[offset]; }
inline void vga_linear_write(uint16_t offset, uint8_t value) {
    vga.linear[offset] = value;
    display_touch();
    if (vga.paced) [[unlikely]] pace_writes(1);
}

// The colour index (0-15) of planar pixel (x, y), read straight from the
// planes without touching latches or registers (hosts and shots use this).
inline uint8_t vga_planar_pixel(int x, int y) {
    const uint32_t off = static_cast<uint32_t>(y) * 80 + static_cast<uint32_t>(x) / 8;
    const uint32_t word = vga.packed[static_cast<uint16_t>(off)] >> (7 - (x & 7));
    return static_cast<uint8_t>((word & 1) | ((word >> 7) & 2) | ((word >> 14) & 4) | ((word >> 21) & 8));
}

bool adapter_is_text();

}  // namespace pc
