#!/bin/sh
# Makes the sample screen image files: a program draws (headless), its
# picture goes through the tools module's save into a file.
#   make_samples.sh BIN_DIR TOOLS_DIR OUT_DIR
set -eu
BIN=$(cd "$1" && pwd)
TOOLS=$(cd "$2" && pwd)
mkdir -p "$3"
OUT=$(cd "$3" && pwd)
HERE=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"
cp "$HERE/curve_generator/examples/snowflake.lsy" "$HERE/curve_generator/examples/dragon.lsy" "$WORK/"
cd "$WORK"
"$BIN/morvane" --headless --keys "ysnowflake.lsy{Enter}{Enter}{Enter}{Enter}{Enter}{shot snowflake.idx}xn" >/dev/null
"$BIN/morvane" --headless --keys "ydragon.lsy{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{shot dragon.idx}xn" >/dev/null
"$BIN/brevix" --headless --keys "{poll 3000}x{shot brevix.idx}x" >/dev/null
"$TOOLS/make_sample" snowflake.idx "$OUT/snowflake.pcx" 4
"$TOOLS/make_sample" dragon.idx "$OUT/dragon.pcx" 8
"$TOOLS/make_sample" brevix.idx "$OUT/brevix.pcx" 0
