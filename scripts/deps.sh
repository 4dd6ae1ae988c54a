#!/bin/sh
# Installs the Debian packages that building, running and testing need,
# those that are missing only. Uses sudo when not run as root.
set -eu
PACKAGES="cmake g++ make pkg-config libgtest-dev libbenchmark-dev libpng-dev libsdl2-dev vgabios
xvfb xdotool x11-apps libx11-dev imagemagick netpbm python3 python3-pil clang libclang-rt-dev"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "deps: installing$missing"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
