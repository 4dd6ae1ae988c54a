// The machine as a whole: reset, and the end of a program's run.
//
// A program ends by returning from its main or by calling exit (dos_exit);
// both go to the host's exit hook, which writes the shots and ends the run
// with the status. Tests may set the hook to throw ProgramExit instead.
#pragma once

namespace pc {

struct ProgramExit {
    int status;
};

struct MachineHooks {
    void (*exit)(int status) = nullptr;  // must not return
};

extern MachineHooks machine_hooks;

// The program's command line, as DOS hands it over (argv[0] the program).
extern int dos_argc;
extern char** dos_argv;

// Resets adapter (mode 3), BIOS, console, keyboard (hooks kept), speaker.
void machine_reset();

}  // namespace pc

[[noreturn]] void dos_exit(int status);
