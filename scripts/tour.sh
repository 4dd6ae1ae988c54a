#!/bin/sh
# A tour of the programs: in a window when there is a display (the script
# types the start, then the keyboard is yours), otherwise headless, with
# each picture written to out/.
set -eu
cd "$(dirname "$0")/.."
BIN=build/bin
mkdir -p out
rm -f out/mandel??.pcx out/zoom??.pcx  # the data files of the last tour
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${TOUR_HEADLESS:-0}" != 1 ] && [ -f build/.have_window ]; then
    WINDOW=1
    echo "tour: in a window (set TOUR_HEADLESS=1 for pictures only)"
else
    WINDOW=0
    echo "tour: headless; pictures go to out/"
fi
# stop PROGRAM SCRIPT TAIL: the script, then (headless) the tail, which
# finishes the run and takes its pictures with {shot FILE}.
stop() {
    name=$1; script=$2; tail=$3
    [ -x "$BIN/$name" ] || return 0
    if [ "$WINDOW" = 1 ]; then
        echo "tour: $name (the keyboard is yours once the script has run)"
        (cd out && "../$BIN/$name" --keys "$script") || true
    else
        echo "tour: $name -> out/"
        (cd out && "../$BIN/$name" --headless --keys "$script$tail" 2>/dev/null) || true
    fi
}
. scripts/tour.d/programs.sh
