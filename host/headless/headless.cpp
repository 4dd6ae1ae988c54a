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

void headless_poll() {
    pc::FpuTrapsOff guard;
    run_check_end();
    recorder.empty_poll();
    if (!g_player || !g_player->on_poll()) run_finish(2, "key script exhausted");
    if (pc::kbd.count) recorder.delivered(pc::keyboard_front(), true);
}
}  // namespace

int run_headless(const Options& options, KeyPlayer* player) {
    run_setup(options, player);
    g_player = player;
    pc::hooks.wait = headless_wait;
    pc::hooks.poll = headless_poll;
    pc::fpu_traps_on();
    const int status = run_program_main();
    run_finish(status);
}

}  // namespace host
