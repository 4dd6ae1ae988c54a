// Pacing: display-memory writes slowed to a host-chosen rate, so that a
// drawing builds up as it did on a slow machine.
//
// Every write to the planes or the mode-19 frame buffer counts while pacing
// is on; after each millisecond's worth the program's thread sleeps until
// that millisecond is over. Time the program spends elsewhere (waiting for
// a key, computing) is not made up for later: a pause of more than 50 ms
// starts the count afresh. Off (the default) it costs nothing: paced
// writes take the adapter's general path, unpaced ones never look here.
#pragma once

namespace pc {

// writes_per_ms > 0 paces the writes, 0 stops pacing. Kept across
// machine_reset; takes effect at once.
void pace_set(long writes_per_ms);

}  // namespace pc
