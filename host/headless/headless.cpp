// The headless host: keys from the script only, shots at the end.
#include "host/record.h"
#include "host/run.h"
#include "pc/fpu.h"
#include "pc/keyboard.h"
#include "pc/machine.h"

namespace host {

namespace {
KeyPlayer* g_player = nullptr;

void headless_wait() {
    pc::FpuTrapsOff guard;
    run_check_end();
    if (!g_player || !g_player->on_wait()) run_finish(2, "key script exhausted");
    if (pc::kbd.count) recorder.delivered(pc::keyboard_front(), false);
}

// Most polls find nothing due: those are counted without switching the
// floating-point traps.
void headless_poll() {
    run_check_end();
    recorder.empty_poll();
    if (g_player && g_player->quiet_poll()) return;
    pc::FpuTrapsOff guard;
    if (!g_player || !g_player->on_poll()) run_finish(2, "key script exhausted");
    if (pc::kbd.count) recorder.delivered(pc::keyboard_front(), true);
}
}  // namespace

void headless_install(KeyPlayer* player) {
    g_player = player;
    pc::hooks.wait = headless_wait;
    pc::hooks.poll = headless_poll;
}

int run_headless(const Options& options, KeyPlayer* player) {
    run_setup(options, player);
    headless_install(player);
    pc::fpu_traps_on();
    const int status = run_program_main();
    run_finish(status);
}

}  // namespace host
