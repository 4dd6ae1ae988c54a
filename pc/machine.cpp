/*
 * Defines the one machine, resets its parts together, and supplies the run time's exit, random
 * numbers, string reversal and number parsing.
 */
#include "pc/machine.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/console.h"
#include "pc/dosfile.h"
#include "pc/farptr.h"
#include "pc/fpu.h"
#include "pc/keyboard.h"
#include "pc/speaker.h"

namespace pc {

Machine machine;

void machine_reset() {
    adapter_init();
    bios_reset();
    console_reset();
    keyboard_reset();
    speaker_reset();
    far_reset();
    machine.files = Files{};
    file_faults_reset();
    machine.rand_seed = 1;
    display_touch();
}

}  // namespace pc

void dos_exit(int status) {
    if (pc::hooks.exit) pc::hooks.exit(status);
    // Also reached if the hook returns, so the caller never gets control back.
    throw pc::ProgramExit{status};
}

int dos_rand() {
    pc::machine.rand_seed = pc::machine.rand_seed * 0x015A4E35u + 1u;
    // Bits 16 to 30 of the state, 0 to 32767; seed 1 gives 346 first.
    return static_cast<int>((pc::machine.rand_seed >> 16) & 0x7FFF);
}

void dos_srand(unsigned seed) { pc::machine.rand_seed = seed; }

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
    // An overflow inside strtod must not trap.
    pc::FpuTrapsOff guard;
    return std::strtod(s, nullptr);
}
