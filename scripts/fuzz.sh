#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for SECONDS (60 by
# default) from its seeds (tests/fuzz/seeds/NAME) with its dictionary. A
# failing input is kept in build-fuzz/crashes/NAME/; copy it to
# tests/fuzz/regressions/NAME/ once fixed, and the normal tests replay it.
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
JOBS=${JOBS:-$(nproc)}
JOBS=$JOBS sh scripts/build.sh fuzz
fail=0
passed=0
for t in pcx lsy distance keyscript; do
    corpus=build-fuzz/corpus/$t
    crashes=build-fuzz/crashes/$t
    mkdir -p "$corpus" "$crashes"
    log=build-fuzz/fuzz_$t.log
    # Screen images: headers and the first rows are where the decisions are.
    extra=""
    [ "$t" = pcx ] && extra="-max_len=8192"
    if build-fuzz/fuzz/fuzz_$t -max_total_time="$SECONDS_EACH" -timeout=10 -dict=tests/fuzz/$t.dict $extra \
        -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" tests/fuzz/seeds/$t >"$log" 2>&1; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
        echo "fuzz $t: $runs runs in ${SECONDS_EACH}s, no failure"
        passed=$((passed + 1))
    else
        echo "fuzz $t: FAILED, see $log and $crashes"
        tail -30 "$log"
        fail=$((fail + 1))
    fi
done
echo "fuzz: $passed passed, $fail failed"
[ "$fail" -eq 0 ]
