/*
 * Turns the program's floating-point exceptions into SIGFPE and passes the kind of fault to the
 * host's hook. fpu_traps_on arms the traps; FpuTrapsOff lifts them for a scope and then puts back
 * the mask it found.
 */
#include "pc/fpu.h"

#include <cfenv>
#include <csignal>
#include <cstring>

namespace pc {

namespace {
constexpr int kTraps = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

void on_sigfpe(int, siginfo_t* info, void*) {
    // Traps go off first, so that floating-point work in the hook cannot fault again.
    fedisableexcept(FE_ALL_EXCEPT);
    feclearexcept(FE_ALL_EXCEPT);
    FpFault f = FpFault::Other;
    switch (info ? info->si_code : 0) {
        case FPE_FLTDIV: case FPE_INTDIV: f = FpFault::DivideByZero; break;
        case FPE_FLTINV: f = FpFault::Domain; break;
        case FPE_FLTOVF: f = FpFault::Overflow; break;
        default: break;
    }
    if (hooks.fp_fault) hooks.fp_fault(f);
    // Reached when no hook is set or it returns; the default action then ends the process.
    std::signal(SIGFPE, SIG_DFL);
    std::raise(SIGFPE);
}
}  // namespace

const char* fp_fault_name(FpFault f) {
    switch (f) {
        case FpFault::DivideByZero: return "Divide by 0";
        case FpFault::Domain: return "Domain";
        case FpFault::Overflow: return "Overflow";
        default: return "Stack fault";
    }
}

void fpu_traps_on() {
    static const bool installed = [] {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_sigaction = on_sigfpe;
        sa.sa_flags = SA_SIGINFO;
        sigemptyset(&sa.sa_mask);
        return sigaction(SIGFPE, &sa, nullptr) == 0;
    }();
    (void)installed;
    // A flag already raised could trap as soon as its exception is unmasked.
    feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(kTraps);
}

void fpu_traps_off() {
    fedisableexcept(FE_ALL_EXCEPT);
    feclearexcept(FE_ALL_EXCEPT);
}

bool fpu_traps_enabled() { return (fegetexcept() & kTraps) != 0; }

FpuTrapsOff::FpuTrapsOff() : saved_(fegetexcept()) {
    if (saved_) fedisableexcept(FE_ALL_EXCEPT);
}

FpuTrapsOff::~FpuTrapsOff() {
    if (saved_) {
        feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(saved_);
    }
}

}  // namespace pc
