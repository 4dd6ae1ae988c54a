#!/bin/sh
# A tour of the programs: in a window when there is a display, otherwise
# headless, writing their pictures to out/.
set -eu
cd "$(dirname "$0")/.."
BIN=build/bin
mkdir -p out
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${TOUR_HEADLESS:-0}" != 1 ]; then
    MODE=""
    echo "tour: in a window (set TOUR_HEADLESS=1 for pictures only)"
else
    MODE="--headless"
    echo "tour: no display, running headless; pictures go to out/"
fi
run() {  # name, script, shot
    name=$1; script=$2; shot=$3
    [ -x "$BIN/$name" ] || return 0
    echo "tour: $name -> out/$shot"
    (cd out && "../$BIN/$name" $MODE --keys "$script" --shot "$shot") || true
}
. scripts/tour.d/programs.sh
