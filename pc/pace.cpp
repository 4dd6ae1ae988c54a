/*
 * Counts display writes and sleeps when they run ahead of the steady clock; pace_set starts the
 * account that pace_writes keeps.
 */
#include "pc/pace.h"

#include <chrono>
#include <thread>

#include "pc/adapter.h"

namespace pc {

namespace {
long long now_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void pace_set(long writes_per_ms) {
    machine.pace = Pace{writes_per_ms > 0 ? writes_per_ms : 0, 0, now_us()};
    vga.paced = machine.pace.writes_per_ms > 0;
    // Comes after vga.paced is set, since the adapter's plain_write depends on it.
    adapter_note_write_mode(1, vga.gc[1]);
}

void pace_writes(uint32_t count) {
    Pace& p = machine.pace;
    if (p.writes_per_ms <= 0) return;
    p.count += count;
    if (p.count < p.writes_per_ms) return;
    const long long now = now_us();
    if (p.due_us < now - 50000) p.due_us = now;  // after a pause: no catching up
    // At 100 writes per millisecond, a count of 250 adds 2000 microseconds and carries 50 over.
    p.due_us += (p.count / p.writes_per_ms) * 1000;
    p.count %= p.writes_per_ms;
    if (p.due_us > now) std::this_thread::sleep_for(std::chrono::microseconds(p.due_us - now));
}

}  // namespace pc
