// libFuzzer's entry for one target, chosen by FUZZ_FN.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_check.h"

void fuzz_fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FUZZ_FN(data, size);
}
