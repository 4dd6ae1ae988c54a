// The machine: every piece of its state in one aggregate, one reset, and
// the one set of hooks through which a host runs it.
//
//   vga      the adapter (pc/adapter.h)     bios     the video BIOS (pc/bios.h)
//   con      the console library (console.h) kbd     the keyboard buffer (keyboard.h)
//   speaker  the PC speaker (speaker.h)     files    the run time's open files (dosfile.h)
//   far      the far-pointer handles (farptr.h); rand_seed the run time's generator
//   command line: dos_argc, dos_argv
//
// The names vga, bios, con, kbd, speaker, file_faults and hooks are
// constant references into the one machine: they cost nothing over a
// plain global.
//
// Hooks (set by the host, kept across a reset):
//   exit      the end of the program's run (exit, or main returning); must
//             not return
//   wait      a blocking key read found the buffer empty: deliver a key
//   poll      a poll found the buffer empty
//   fp_fault  a floating-point trap in the program (pc/fpu.h)
// The picture and the tone go out through the display (pc/display.h) and
// the speaker's counters; files through the run time's file calls, with
// file_faults as the tests' seam.
//
// A program ends by returning from its main or by calling exit (dos_exit);
// both go to the exit hook. Tests may leave it unset: dos_exit then throws
// ProgramExit.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pc {

constexpr int kTextCols = 80;
constexpr int kTextRows = 25;

// Tracing of port outputs and memory accesses exists only in builds with
// PC_TRACE defined (a test of the exact access order): checking for it on
// every access would cost a third of a pixel write.
#ifdef PC_TRACE
#define PC_TRACE_RECORD(kind, address, value) \
    if (vga.trace) vga.trace->record(kind, address, value)
#else
#define PC_TRACE_RECORD(kind, address, value) ((void)0)
#endif

// One port output ('o', port, value), memory read ('r', offset, latch
// of the read map) or memory write ('w', offset, value written), for tests.
// The fields are 16-bit so that recording cannot alias the byte registers.
struct VgaTraceEvent {
    uint16_t kind;
    uint16_t address;
    uint16_t value;
    bool operator==(const VgaTraceEvent&) const = default;
};

struct VgaTrace {
    static constexpr int32_t kCapacity = 256;
    VgaTraceEvent events[kCapacity];
    int32_t count = 0;
    void record(uint16_t kind, uint16_t address, uint16_t value) {
        if (count < kCapacity) events[count++] = VgaTraceEvent{kind, address, value};
    }
    std::vector<VgaTraceEvent> list() const { return {events, events + count}; }
};

struct Adapter {
    uint8_t mode = 3;
    uint8_t seq_index = 0;
    uint8_t gc_index = 0;
    uint8_t seq[256] = {0x00, 0x00, 0x03, 0x00, 0x02};  // SR0-SR4; the rest ignored
    uint8_t gc[256] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x0F, 0xFF};  // GR0-GR8
    uint8_t latch[4] = {0, 0, 0, 0};
    uint8_t plain_write = 1;  // GR1, GR3 and GR5's write mode are all 0, not paced (adapter_note_write_mode)
    uint8_t paced = 0;        // display-memory writes are slowed (pc/pace.h)
    // Display memory lives inside the adapter: the compiler can then tell a
    // store into it from the registers and keep those in registers across
    // a pixel write. The four planes are packed, one 32-bit word a byte
    // offset with plane p in its byte p, so that the latches load and a
    // write stores one word (plane(p, o) reaches one byte). Offsets are
    // 16-bit, so every access is in bounds. Fuzzing builds
    // (PC_HEAP_DISPLAY) give the planes and the frame buffer heap blocks of
    // their own instead, so that the sanitizers would see any overrun.
#ifdef PC_HEAP_DISPLAY
    uint32_t* packed = nullptr;
    uint8_t* linear = nullptr;
#else
    uint32_t packed[65536] = {};  // the four planes, 64 KB each
    uint8_t linear[65536] = {};   // mode 19
#endif
    [[gnu::always_inline]] uint8_t& plane(int p, uint16_t offset) { return reinterpret_cast<uint8_t*>(&packed[offset])[p]; }
    [[gnu::always_inline]] uint8_t plane(int p, uint16_t offset) const { return reinterpret_cast<const uint8_t*>(&packed[offset])[p]; }
    uint8_t text[kTextCols * kTextRows * 2] = {};                // char, attribute
    uint8_t palette[17] = {};                                    // 16 + overscan
    uint8_t dac[256][3] = {};                                    // 6-bit R, G, B
    // Set by every change that can alter the picture (display_touch); read
    // and cleared by display_changed, atomically, from any thread.
    uint8_t dirty = 1;
    VgaTrace* trace = nullptr;
};

struct Bios {
    uint8_t cursor_row = 0;
    uint8_t cursor_col = 0;
    // In graphics modes: the characters written since the last mode set.
    uint8_t gfx_chars[25][80] = {};
};

struct Console {
    int left = 1, top = 1, right = 80, bottom = 25;  // window, screen coordinates
    uint8_t attr = 0x07;                             // textattr
    int ungot = -1;                                  // ungetch character
    int pending_scan = -1;                           // second byte of an extended key
    std::string stdin_buffer;                        // the rest of a DOS input line
};

constexpr int kKeyBufferSize = 15;

struct Keyboard {
    uint16_t codes[kKeyBufferSize] = {};
    int head = 0;    // index of the oldest key
    int count = 0;
    uint8_t shift_flags = 0x20;  // NumLock on
};

constexpr uint32_t kPitClock = 1193182;

struct Speaker {
    std::atomic<uint32_t> frequency_hz{0};  // 0 = silent
    std::atomic<uint32_t> changes{0};       // bumped by every sound/nosound
    std::atomic<uint32_t> tone_starts{0};   // bumped by every sound
    std::atomic<uint32_t> last_frequency_hz{0};
    uint32_t beeps = 0;                     // BEL characters written
};

struct FileFaults {
    long fail_write_at_byte = -1;  // the write that reaches this many bytes fails
    bool fail_close = false;       // closes of files opened for writing fail
    bool fail_rename = false;
    bool fail_open_write = false;
    long bytes_written = 0;
};

// The run time's open files: those opened for writing (for the injected
// close faults) and the replacements in progress (temporary, target).
struct Files {
    std::set<FILE*> writing;
    std::map<FILE*, std::pair<std::string, std::string>> replacing;
};

constexpr uint16_t kFarSegmentBase = 0xA100;
constexpr int kFarSlots = 64;

struct FarSlots {
    const void* slots[kFarSlots] = {};
    int next = 0;
};

enum class FpFault { DivideByZero, Domain, Overflow, Other };

struct Hooks {
    void (*exit)(int status) = nullptr;
    void (*wait)() = nullptr;
    void (*poll)() = nullptr;
    void (*fp_fault)(FpFault) = nullptr;
};

// The host's setting for slowing display-memory writes (pc/pace.h); kept
// across machine_reset, as the hooks are.
struct Pace {
    long writes_per_ms = 0;  // 0: not paced
    long count = 0;          // writes since the last millisecond was accounted
    long long due_us = 0;    // when the writes accounted so far are due (steady clock)
};

struct Machine {
    Adapter vga;
    Bios bios;
    Console con;
    Keyboard kbd;
    Speaker speaker;
    Files files;
    FileFaults file_faults;
    FarSlots far;
    uint32_t rand_seed = 1;
    int dos_argc = 0;
    char** dos_argv = nullptr;
    Hooks hooks;
    Pace pace;
};

extern Machine machine;

inline constexpr Adapter& vga = machine.vga;
inline constexpr Bios& bios = machine.bios;
inline constexpr Console& con = machine.con;
inline constexpr Keyboard& kbd = machine.kbd;
inline constexpr Speaker& speaker = machine.speaker;
inline constexpr FileFaults& file_faults = machine.file_faults;
inline constexpr Hooks& hooks = machine.hooks;

struct ProgramExit {
    int status;
};

// Resets every part of the machine to its state at power-on with mode 3;
// the hooks and the command line are kept.
void machine_reset();

}  // namespace pc

[[noreturn]] void dos_exit(int status);
