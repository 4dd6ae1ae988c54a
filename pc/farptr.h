// Far pointers for the interrupt call.
//
// A program hands a buffer to a BIOS service as segment:offset. Host
// pointers are 64 bits wide, so FP_SEG does not cut the address down: it
// registers the pointer in a small table and returns the table slot as the
// segment (0xA100 + slot); FP_OFF returns 0. far_resolve turns a
// segment:offset back into the registered pointer plus the offset, or
// nullptr for a segment that names no registered pointer (such a call does
// nothing). The table holds 64 pointers, reused oldest first.
#pragma once
#include <cstdint>

#include "pc/machine.h"

namespace pc {

// The segment that segread reports for the program's data, code and stack.
constexpr uint16_t kProgramSegment = 0x1000;

uint16_t far_segment(const void* p);
uint8_t* far_resolve(uint16_t segment, uint16_t offset);
void far_reset();

}  // namespace pc

#define FP_SEG(p) (::pc::far_segment(p))
#define FP_OFF(p) ((void)(p), static_cast<uint16_t>(0))
