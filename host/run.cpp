// The run code both hosts share: setting the machine up, shots, the end of
// the run, and the signals that end it early.
#include "host/run.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "host/record.h"
#include "host/shot.h"
#include "pc/fpu.h"
#include "pc/machine.h"
#include "pc/pace.h"

namespace host {

std::vector<std::string> program_operands;

namespace {
const Options* g_options = nullptr;
KeyPlayer* g_player = nullptr;
std::mutex g_finish;                 // the first to end the run holds it to the end
std::atomic<bool> g_output_failed{false};
sigset_t g_caught;                   // the signals that end the run
std::atomic<void (*)()> g_wake{nullptr};  // wakes the program's thread from a key wait

void report_fp(pc::FpFault f) {
    char text[96];
    std::snprintf(text, sizeof text, "Floating point error: %s.\nAbnormal program termination", pc::fp_fault_name(f));
    run_finish(3, text);
}

[[noreturn]] void on_exit(int status) { run_finish(status); }

// The screen's text without blank lines before and after it ("" for a
// blank screen).
std::string last_screen_text() {
    std::string text = screen_text();
    while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') text.pop_back();
    const size_t start = text.find_first_not_of('\n');
    return start == std::string::npos ? std::string() : text.substr(start);
}

// --record: the keys typed in this run, as a key script.
void write_record(const std::string& file) {
    const std::string script = recorder.script();
    FILE* out = std::fopen(file.c_str(), "w");
    const bool ok = out && std::fwrite(script.data(), 1, script.size(), out) == script.size();
    if (!out || std::fclose(out) != 0 || !ok) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", g_options->program.c_str(), file.c_str(), std::strerror(errno));
        g_output_failed = true;
    }
}

// TERM, INT and HUP, but for those the run was started with ignored (as
// nohup does for HUP): they stay ignored.
sigset_t ending_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction now;
        if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
        sigaddset(&set, sig);
    }
    return set;
}

// Takes the ending signals for the whole process and asks the run to end.
void signal_thread() {
    int sig = 0;
    while (sigwait(&g_caught, &sig) != 0) {
    }
    run_request_end(128 + sig);
}

// Ends the run: the script's remaining shots (only where the player may be
// touched: on the program's thread), the --shot files, the status.
[[noreturn]] void finish(int status, const char* message, bool with_player) {
    pc::fpu_traps_off();
    g_finish.lock();  // a second thread ending the run waits here for the exit
    std::fflush(stdout);
    // As a DOS prompt would have kept it in view: what the program left
    // on its screen, when it ended with something to say.
    if (status != 0) std::fputs(last_screen_text().c_str(), stderr);
    if (message) std::fprintf(stderr, "%s\n", message);
    if (with_player && g_player) g_player->finish();
    if (g_options) {
        for (const auto& s : g_options->shots) take_shot(s);
        if (!g_options->record.empty()) write_record(g_options->record);
    }
    status = output_status(status, g_options ? g_options->program.c_str() : "program");
    std::fflush(stderr);
    _exit(status);
}
}  // namespace

void run_request_end(int status) {
    int none = -1;
    run_end_status.compare_exchange_strong(none, status);
    if (void (*wake)() = g_wake.load()) wake();
    // The program sees the request at its next poll or key read and ends
    // there; one that does neither for half a second is ended from here,
    // without its key player (which only its own thread may touch).
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    finish(run_end_status.load(), nullptr, false);
}

void run_on_end_request(void (*wake)()) { g_wake = wake; }

void run_catch_signals() {
    g_caught = ending_signals();
    if (sigisemptyset(&g_caught)) return;
    pthread_sigmask(SIG_BLOCK, &g_caught, nullptr);  // every thread started later inherits it
    std::thread(signal_thread).detach();
}

void run_end_as_asked() { run_finish(run_end_status.load()); }

int run_program_main() {
    int (*with_args)(int, char**) = program_main;
    int (*without)() = program_main;
    if (with_args) return with_args(pc::machine.dos_argc, pc::machine.dos_argv);
    return without ? without() : 0;
}

void take_shot(const std::string& file) {
    pc::FpuTrapsOff guard;
    std::string error;
    if (!write_shot(file, &error)) {
        std::fprintf(stderr, "%s: %s\n", g_options ? g_options->program.c_str() : "shot", error.c_str());
        g_output_failed = true;
    }
}

void run_setup(const Options& options, KeyPlayer* player) {
    g_options = &options;
    g_player = player;
    pc::machine_reset();
    pc::pace_set(options.speed);
    pc::hooks.exit = on_exit;
    pc::hooks.fp_fault = report_fp;
    set_shot_info([] { return ShotInfo{g_options->program, kVersion, recorder.script()}; });
}

int output_status(int status, const char* program) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write the standard output\n", program);
        g_output_failed = true;
    }
    return status == 0 && g_output_failed ? 1 : status;
}

void run_finish(int status, const char* message) { finish(status, message, true); }

}  // namespace host
