#!/bin/sh
# The shipped sample screen image files are what the programs and the tools
# module make today, byte for byte (scripts/make_samples.sh remakes them).
#   samples_test.sh BIN_DIR TOOLS_DIR
set -eu
HERE=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
sh "$HERE/scripts/make_samples.sh" "$1" "$2" "$WORK"
fail=0
for f in "$HERE"/samples/*.pcx; do
    if cmp "$f" "$WORK/$(basename "$f")"; then echo "ok: $(basename "$f")"; else echo "FAIL: $(basename "$f") differs"; fail=1; fi
done
[ "$(ls "$WORK" | wc -l)" = "$(ls "$HERE"/samples/*.pcx | wc -l)" ] || { echo "FAIL: the sample lists differ"; fail=1; }
exit $fail
