#include "pc/farptr.h"

namespace pc {

namespace {
const void* g_slots[kFarSlots] = {};
int g_next = 0;
}  // namespace

uint16_t far_segment(const void* p) {
    for (int i = 0; i < kFarSlots; ++i)
        if (g_slots[i] == p) return static_cast<uint16_t>(kFarSegmentBase + i);
    const int slot = g_next;
    g_next = (g_next + 1) % kFarSlots;
    g_slots[slot] = p;
    return static_cast<uint16_t>(kFarSegmentBase + slot);
}

uint8_t* far_resolve(uint16_t segment, uint16_t offset) {
    if (segment < kFarSegmentBase || segment >= kFarSegmentBase + kFarSlots) return nullptr;
    const void* p = g_slots[segment - kFarSegmentBase];
    if (!p) return nullptr;
    return const_cast<uint8_t*>(static_cast<const uint8_t*>(p)) + offset;
}

void far_reset() {
    for (auto& s : g_slots) s = nullptr;
    g_next = 0;
}

}  // namespace pc
