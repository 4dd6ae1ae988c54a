// The run time's floating-point error report.
//
// Division by zero, overflow and invalid operations trap (SIGFPE) while the
// program's own code runs. The report names the kind the way the DOS run
// time did:  "Floating point error: Divide by 0." / "Domain." / "Overflow."
// then "Abnormal program termination", and the run ends with status 3.
// The report goes to the machine's fp_fault hook (pc/machine.h), set by the
// host; fpu_traps_on installs the trap handler the first time.
// Host and library code (shots, SDL, formatting) runs with the traps off:
// wrap it in FpuTrapsOff.
#pragma once
#include "pc/machine.h"

namespace pc {

// Text of the kind, as in the report: "Divide by 0", "Domain", "Overflow".
const char* fp_fault_name(FpFault f);

void fpu_traps_on();
void fpu_traps_off();
bool fpu_traps_enabled();

// Installs the SIGFPE handler; on a fault it calls `report` (traps already
// off), which must not return.
class FpuTrapsOff {
public:
    FpuTrapsOff();
    ~FpuTrapsOff();
    FpuTrapsOff(const FpuTrapsOff&) = delete;
    FpuTrapsOff& operator=(const FpuTrapsOff&) = delete;

private:
    int saved_;
};

}  // namespace pc
