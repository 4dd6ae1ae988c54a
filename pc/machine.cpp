#include "pc/machine.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/console.h"
#include "pc/farptr.h"
#include "pc/keyboard.h"
#include "pc/speaker.h"
#include "pc/fpu.h"

void dos_srand(unsigned seed);

namespace pc {

MachineHooks machine_hooks;
int dos_argc = 0;
char** dos_argv = nullptr;

void machine_reset() {
    adapter_init();
    bios_reset();
    console_reset();
    keyboard_reset();
    speaker_reset();
    far_reset();
    dos_srand(1);
}

}  // namespace pc

void dos_exit(int status) {
    if (pc::machine_hooks.exit) pc::machine_hooks.exit(status);
    throw pc::ProgramExit{status};
}

namespace {
uint32_t g_rand_seed = 1;
}

int dos_rand() {
    g_rand_seed = g_rand_seed * 0x015A4E35u + 1u;
    return static_cast<int>((g_rand_seed >> 16) & 0x7FFF);
}

void dos_srand(unsigned seed) { g_rand_seed = seed; }

char* strrev(char* s) {
    const size_t n = std::strlen(s);
    for (size_t i = 0; i < n / 2; ++i) {
        const char t = s[i];
        s[i] = s[n - 1 - i];
        s[n - 1 - i] = t;
    }
    return s;
}

double dos_atof(const char* s) {
    pc::FpuTrapsOff guard;
    return std::strtod(s, nullptr);
}
