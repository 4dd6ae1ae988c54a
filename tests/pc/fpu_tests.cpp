/*
 * Checks that floating point faults reach the installed hook while traps are on, and that a scoped
 * guard masks them and then restores them. The faulting cases run in death-test child processes,
 * so the hook and the exit stay out of the test program.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <unistd.h>

#include "pc/fpu.h"

namespace {
// Volatile makes the division happen at run time, where it can trap.
volatile double zero = 0.0;

[[noreturn]] void report(pc::FpFault f) {
    std::fprintf(stderr, "Floating point error: %s.\nAbnormal program termination\n", pc::fp_fault_name(f));
    // Ends the process at once, as the handler must not return to the faulting instruction.
    _exit(3);
}
}  // namespace

TEST(FpuDeathTest, DivisionByZeroEndsWithTheReportAndStatus3) {
    EXPECT_EXIT(
        {
            pc::hooks.fp_fault = report;
            pc::fpu_traps_on();
            volatile double r = 1.0 / zero;
            (void)r;
        },
        ::testing::ExitedWithCode(3), "Floating point error: Divide by 0.\nAbnormal program termination");
    EXPECT_EXIT(
        {
            pc::hooks.fp_fault = report;
            pc::fpu_traps_on();
            volatile double r = zero / zero;
            (void)r;
        },
        ::testing::ExitedWithCode(3), "Floating point error: Domain.");
}

TEST(Fpu, TrapsOffGuardRestoresTheTraps) {
    pc::fpu_traps_on();
    {
        pc::FpuTrapsOff off;
        EXPECT_FALSE(pc::fpu_traps_enabled());
        volatile double r = 1.0 / zero;  // masked here
        (void)r;
    }
    EXPECT_TRUE(pc::fpu_traps_enabled());
    // Later tests in the same process would otherwise run with traps on.
    pc::fpu_traps_off();
}
