#!/bin/sh
# Installs the Debian packages a job needs, those that are missing only,
# with sudo when not run as root. Every package is named: nothing comes in
# as a recommendation.
#   deps.sh run    building and running the programs
#   deps.sh test   the same, and everything the tests, the sanitizer build,
#                  the window test, the fuzzers and the benchmarks use
set -eu
JOB=${1:-test}
RUN="cmake make g++ pkg-config libpng-dev libsdl2-dev vgabios"
# gtest/benchmark: the tests and benchmarks; clang + its run time: the
# fuzzers; xvfb + xauth (xvfb-run needs it) + xdotool + x11-apps +
# libx11-dev + imagemagick + python3-pil: the window test; netpbm and
# imagemagick: other programs reading the screen image file.
TEST="libgtest-dev libbenchmark-dev clang libclang-rt-dev xvfb xauth xdotool x11-apps libx11-dev
imagemagick netpbm python3 python3-pil"
case "$JOB" in
    run) PACKAGES=$RUN ;;
    test) PACKAGES="$RUN $TEST" ;;
    *) echo "usage: deps.sh run|test" >&2; exit 2 ;;
esac
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "deps: installing$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "deps: not root and no sudo: install$missing as root" >&2; exit 1; }
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null
