#!/bin/sh
# Configures and builds a CMake preset with a short progress display: one
# line that counts up on a terminal, a line at each quarter otherwise.
# Warnings and errors still show in full.
#   build.sh PRESET [TARGET...]
set -eu
cd "$(dirname "$0")/.."
PRESET=$1
shift
JOBS=${JOBS:-$(nproc)}
LOG=$(mktemp)
STATUS=$(mktemp)
trap 'rm -f "$LOG" "$STATUS"' EXIT
if ! cmake --preset "$PRESET" >"$LOG" 2>&1; then
    cat "$LOG"
    exit 1
fi
TARGETS=""
for t in "$@"; do TARGETS="$TARGETS --target $t"; done
[ -t 1 ] && TTY=1 || TTY=0
# MAKEFLAGS from an outer make would print every directory change.
{
    s=0
    env -u MAKEFLAGS -u MAKELEVEL cmake --build --preset "$PRESET" -j "$JOBS" $TARGETS 2>&1 || s=$?
    echo $s >"$STATUS"
} |
    awk -v tty="$TTY" -v name="$PRESET" '
        /^make(\[[0-9]+\])?: (Entering|Leaving) directory/ { next }
        /^\[ *[0-9]+%\] / {
            p = $0; sub(/^\[ */, "", p); sub(/%.*/, "", p); p += 0
            if (tty == 1) { printf "\rbuild %s: %3d%%", name, p; shown = 1; fflush() }
            else if (p >= next_mark) { printf "build %s: %d%%\n", name, p; next_mark = int(p / 25) * 25 + 25; fflush() }
            next
        }
        { if (shown) { printf "\n"; shown = 0 } print; fflush() }
        END { if (shown) printf "\n" }'
status=$(cat "$STATUS")
[ "$status" = 0 ] || echo "build $PRESET: failed" >&2
exit "$status"
