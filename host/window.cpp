// Loads the window host (suite-window.so, beside the executable) and runs
// the program in it.
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/run.h"

namespace host {

int run_window(const Options& options, KeyPlayer* player) {
    const char* prog = options.program.c_str();
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "%s: no display to open a window on; run with --headless\n", prog);
        return 1;
    }
#ifndef SUITE_HAVE_SDL
    (void)player;
    std::fprintf(stderr, "%s: this build has no window (SDL2 was not found); run with --headless\n", prog);
    return 1;
#else
    char exe[PATH_MAX];
    // readlink adds no terminator, so one byte of the buffer is held back for it.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string module = "suite-window.so";
    if (n > 0) {
        exe[n] = '\0';
        std::string dir(exe);
        // Keeps the path through its last slash: /opt/a/prog gives /opt/a/suite-window.so. If
        // readlink fails, the bare name is left to dlopen's own search.
        module = dir.substr(0, dir.rfind('/') + 1) + module;
    }
    // RTLD_NOW resolves functions at load, so a missing one shows up here and not in the middle of
    // a run.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Entry = int (*)(const Options&, KeyPlayer*);
    // dlsym checks no types: the module's function must have exactly this signature and C linkage.
    Entry entry = handle ? reinterpret_cast<Entry>(dlsym(handle, "suite_run_window")) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "%s: cannot open a window (%s); run with --headless\n", prog, dlerror());
        return 1;
    }
    return entry(options, player);
#endif
}

}  // namespace host
