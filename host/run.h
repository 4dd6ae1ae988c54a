// What both hosts share at run time: the program's entry, the end of the
// run (shots, report, status) and the key script player.
#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "host/keyscript.h"
#include "host/options.h"

// Supplied by the program: its main, renamed by pc/dos_names.h, with or
// without the command line (weak: the host calls the one that exists).
int program_main() __attribute__((weak));
int program_main(int argc, char** argv) __attribute__((weak));
// A program that takes operands defines this with their name, e.g. "FILE".
extern const char* const program_operand_name __attribute__((weak));
// Options of the program's own, passed on as operands (weak: none).
bool program_accepts_option(const char* option) __attribute__((weak));
// Runs before any host starts, with the operands; a status ends the run
// there, -1 goes on (weak: always goes on).
int program_preflight(int argc, char** argv) __attribute__((weak));

namespace host {

// Calls the program's main with the command line DOS hands it (the
// program's name and its operands).
int run_program_main();

// The operands after the options (for programs that take them).
extern std::vector<std::string> program_operands;

// From here on TERM, INT and HUP end the run with 128 + the signal, as
// run_request_end does. Call before any thread is started.
void run_catch_signals();
// From a thread other than the program's (signals, a closed window): asks
// the run to end with status. The program ends at its next poll or key
// read (run_check_end); after half a second without one it is ended from
// here. Does not return.
[[noreturn]] void run_request_end(int status);
// A host whose program's thread may sleep for a key gives a function that
// wakes it; run_request_end calls it (on the asking thread).
void run_on_end_request(void (*wake)());
// The status another thread asked the run to end with (-1: none).
inline std::atomic<int> run_end_status{-1};
[[noreturn]] void run_end_as_asked();
// On the program's thread, in the hooks: ends the run if that was asked.
inline void run_check_end() {
    if (run_end_status.load(std::memory_order_relaxed) >= 0) [[unlikely]] run_end_as_asked();
}
// The status to end with: 1 in place of 0 when the host could not write
// what it was asked to (a shot, the standard output).
int output_status(int status, const char* program);

// Sets up the machine and the end-of-run state for a run with `options`.
void run_setup(const Options& options, KeyPlayer* player);
// Writes a shot with the traps off, reporting a failure on stderr.
void take_shot(const std::string& file);
// Ends the run on the program's thread: the script's remaining shots and
// the --shot files, then the status. message (if any) goes to stderr first.
[[noreturn]] void run_finish(int status, const char* message = nullptr);

int run_headless(const Options& options, KeyPlayer* player);
// The headless host's keyboard hooks, with keys from player (run_headless
// installs them; the benchmarks too).
void headless_install(KeyPlayer* player);
// Opens the window and runs the program in it; returns 1 (after a message)
// only when no window can be opened. The window host is a module
// (suite-window.so beside the executable), loaded here: until then no
// window library is mapped.
int run_window(const Options& options, KeyPlayer* player);

}  // namespace host
