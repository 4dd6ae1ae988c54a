// The fuzz targets' checks: in a libFuzzer build a failed check aborts (a
// crash the fuzzer keeps); in the replay test it throws.
#pragma once
#include <cstddef>
#include <cstdint>

[[noreturn]] void fuzz_fail(const char* what);

#define FUZZ_CHECK(cond) \
    do {                 \
        if (!(cond)) fuzz_fail(#cond); \
    } while (0)

int fuzz_pcx(const uint8_t* data, size_t size);
int fuzz_lsy(const uint8_t* data, size_t size);
int fuzz_distance(const uint8_t* data, size_t size);
int fuzz_keyscript(const uint8_t* data, size_t size);
