/*
 * Trades host pointers for slot numbers in machine.far and back, so a segment is good only until
 * its slot is reused or far_reset runs.
 */
#include "pc/farptr.h"

namespace pc {

uint16_t far_segment(const void* p) {
    // A pointer already in the table keeps its segment, so repeated calls use up no slots.
    for (int i = 0; i < kFarSlots; ++i)
        if (machine.far.slots[i] == p) return static_cast<uint16_t>(kFarSegmentBase + i);
    const int slot = machine.far.next;
    machine.far.next = (machine.far.next + 1) % kFarSlots;
    machine.far.slots[slot] = p;
    return static_cast<uint16_t>(kFarSegmentBase + slot);
}

uint8_t* far_resolve(uint16_t segment, uint16_t offset) {
    if (segment < kFarSegmentBase || segment >= kFarSegmentBase + kFarSlots) return nullptr;
    const void* p = machine.far.slots[segment - kFarSegmentBase];
    if (!p) return nullptr;
    return const_cast<uint8_t*>(static_cast<const uint8_t*>(p)) + offset;
}

void far_reset() { machine.far = FarSlots{}; }

}  // namespace pc
