// The headless host: keys from the script only, shots at the end.
#include <cfenv>
#include <cstdio>
#include <unistd.h>

#include <mutex>

#include "host/run.h"
#include "host/shot.h"
#include "pc/fpu.h"
#include "pc/keyboard.h"
#include "pc/machine.h"

namespace host {

std::vector<std::string> program_operands;

namespace {
const Options* g_options = nullptr;
KeyPlayer* g_player = nullptr;
std::mutex g_finish;  // the first to end the run holds it to the end

void report_fp(pc::FpFault f) {
    char text[96];
    std::snprintf(text, sizeof text, "Floating point error: %s.\nAbnormal program termination", pc::fp_fault_name(f));
    run_finish(3, text);
}

[[noreturn]] void on_exit(int status) { run_finish(status); }

void headless_wait() {
    pc::FpuTrapsOff guard;
    if (!g_player || !g_player->on_wait()) run_finish(2, "key script exhausted");
}

void headless_poll() {
    pc::FpuTrapsOff guard;
    if (!g_player || !g_player->on_poll()) run_finish(2, "key script exhausted");
}
}  // namespace

void take_shot(const std::string& file) {
    pc::FpuTrapsOff guard;
    std::string error;
    if (!write_shot(file, &error)) std::fprintf(stderr, "%s: %s\n", g_options ? g_options->program.c_str() : "shot", error.c_str());
}

void run_setup(const Options& options, KeyPlayer* player) {
    g_options = &options;
    g_player = player;
    pc::machine_reset();
    pc::machine_hooks.exit = on_exit;
    pc::fpu_install_handler(report_fp);
}

void run_finish(int status, const char* message) {
    pc::fpu_traps_off();
    g_finish.lock();  // a second thread ending the run waits here for the exit
    std::fflush(stdout);
    if (message) std::fprintf(stderr, "%s\n", message);
    if (g_player) g_player->finish();
    if (g_options)
        for (const auto& s : g_options->shots) take_shot(s);
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

int run_headless(const Options& options, KeyPlayer* player) {
    run_setup(options, player);
    pc::kbd.wait_hook = headless_wait;
    pc::kbd.poll_hook = headless_poll;
    pc::fpu_traps_on();
    const int status = program_main();
    run_finish(status);
}

}  // namespace host
