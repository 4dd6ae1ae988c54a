#!/bin/sh
# A tour of the programs: in a window when one can be opened (the script
# types the start, then the keyboard is yours), otherwise headless, with
# each picture written to out/.
set -eu
cd "$(dirname "$0")/.."
BIN=build/bin
mkdir -p out
rm -f out/mandel??.pcx out/zoom??.pcx out/screen??.pcx  # the files of the last tour
ERR=$(mktemp)
trap 'rm -f "$ERR"' EXIT
WINDOW=0
if [ "${TOUR_HEADLESS:-0}" = 1 ]; then
    echo "tour: headless (TOUR_HEADLESS=1); pictures go to out/"
elif [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "tour: no display (DISPLAY is not set): headless; pictures go to out/"
elif [ ! -f build/.have_window ]; then
    echo "tour: this build has no window (SDL2 was not found): headless; pictures go to out/"
else
    WINDOW=1
    echo "tour: in a window; each program starts with a few keys typed for you (TOUR_HEADLESS=1 for pictures only)"
fi
# stop PROGRAM SCRIPT TAIL HINT [OPERAND]: the script, then (headless) the
# tail, which finishes the run and takes its pictures with {shot FILE}; in
# a window, HINT says what to press.
stop() {
    name=$1; script=$2; tail=$3; hint=$4; operand=${5:-}
    [ -x "$BIN/$name" ] || return 0
    if [ "$WINDOW" = 1 ]; then
        echo "tour: $name: $hint"
        status=0
        (cd out && "../$BIN/$name" --keys "$script" $operand) 2>"$ERR" || status=$?
        if [ "$status" = 1 ] && grep -q "run with --headless" "$ERR"; then
            # No window after all: say why, once, and go on without.
            echo "tour: $(sed -n 's/^[^:]*: //p' "$ERR" | head -1 | sed 's/; run with --headless//'): headless from here; pictures go to out/"
            WINDOW=0
        else
            cat "$ERR" >&2
            return 0
        fi
    fi
    echo "tour: $name -> out/"
    (cd out && "../$BIN/$name" --headless --keys "$script$tail" $operand 2>/dev/null) || true
}
. scripts/tour.d/programs.sh
if [ "$WINDOW" = 1 ]; then
    echo "tour: done. Tarsel's data files (mandel00.pcx, zoom00.pcx) and ftview's saves (screen00.pcx ...) are in out/; Ctrl+F5 shots went to out/ too."
else
    echo "tour: done. Pictures in out/: $(cd out && ls *.png 2>/dev/null | tr '\n' ' ')"
    echo "tour: and Tarsel's data files: $(cd out && ls mandel??.pcx zoom??.pcx 2>/dev/null | tr '\n' ' ')"
fi
