#!/bin/sh
# The programs in a real window under Xvfb: typed with xdotool, the window
# shot with ImageMagick's import and compared with the headless shot of the
# same run scaled the same way; closing the window ends with status 0.
# Usage: window_test.sh BIN_DIR XCLOSE   (run inside xvfb-run)
set -u
BIN=$1
XCLOSE=$2
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
export SUITE_KEY_DELAY_MS=0 SDL_AUDIODRIVER=dummy
fail=0
check() { if [ "$1" != 0 ]; then echo "FAIL: $2"; fail=1; else echo "ok: $2"; fi; }

window_of() {  # waits (10 s at most) for the visible window of process $1, named $2
    for i in $(seq 1 200); do
        w=$(timeout 5 xdotool search --onlyvisible --pid "$1" 2>/dev/null | tail -1)
        [ -n "$w" ] || w=$(timeout 5 xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | tail -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.05
    done
    xwininfo -root -tree >&2
    return 1
}
# A watchdog: a program still running after $2 seconds is killed, so that a
# lost key or close message fails the test instead of hanging it.
watchdog() { (sleep "$2"; kill "$1" 2>/dev/null) >/dev/null 2>&1 & }
X() { timeout 20 "$@"; }  # every X client call is bounded too

# 1. Tarsel: the script types the entry, xdotool the rest.
PARAMS='2{Enter}-2.5{Enter}1.25{Enter}-1.25{Enter}mandel{Enter}'
"$BIN/tarsel" --scale 1 --keys "$PARAMS" --shot win-end.txt >tarsel.log 2>&1 &
PID=$!
watchdog $PID 30
WID=$(window_of $PID tarsel) || { echo "FAIL: no tarsel window"; exit 1; }
sleep 1
X xdotool key --window "$WID" x
sleep 0.2
X xdotool key --window "$WID" Right Right Down
sleep 0.5
X import -window "$WID" tarsel-window.png
X xdotool key --window "$WID" Return
wait $PID
check $? "tarsel in a window ends with status 0"
check "$(grep -c . tarsel.log)" "tarsel wrote nothing on stderr"
rm -f mandel00.pcx
timeout 20 "$BIN/tarsel" --headless --keys "${PARAMS}x{Right}{Right}{Down}{shot tarsel-headless.png}{Enter}" >/dev/null 2>&1
/usr/bin/python3 "$HERE/scale_compare.py" tarsel-window.png tarsel-headless.png
check $? "tarsel window matches the headless shot (mode 19 with overlay)"

# 2. Morvane's editor in text mode, typed entirely with xdotool.
cp "$HERE/../../curve_generator/examples/snowflake.lsy" s.lsy
"$BIN/morvane" --scale 2 >morvane.log 2>&1 &
PID=$!
watchdog $PID 30
WID=$(window_of $PID morvane) || { echo "FAIL: no morvane window"; exit 1; }
sleep 0.5
X xdotool type --window "$WID" --delay 20 "ys.lsy"
X xdotool key --window "$WID" Return
sleep 0.5
X xdotool key --window "$WID" Down Down Right
sleep 0.5
X import -window "$WID" morvane-window.png
kill $PID 2>/dev/null
wait $PID 2>/dev/null
timeout 20 "$BIN/morvane" --headless --keys "ys.lsy{Enter}{Down}{Down}{Right}{shot morvane-headless.png}{Enter}xn" >/dev/null 2>&1
# The window also shows the blinking text cursor (one cell's two bottom
# lines), which a shot leaves out: allow those pixels.
/usr/bin/python3 "$HERE/scale_compare.py" morvane-window.png morvane-headless.png >cmp.txt
n=$(cut -d' ' -f1 cmp.txt)
cat cmp.txt
[ "$n" -le 60 ]
check $? "morvane's editor in the window matches the headless shot (but for the blinking cursor)"

# 3. Closing the window ends at once with status 0, also while drawing.
"$BIN/brevix" --scale 1 --keys "{poll 100000000}x" --shot closed.idx >brevix.log 2>&1 &
PID=$!
watchdog $PID 30
WID=$(window_of $PID brevix) || { echo "FAIL: no brevix window"; ps -p $PID; cat brevix.log; exit 1; }
sleep 0.5
X "$XCLOSE" "$WID"
wait $PID
check $? "closing the window ends brevix with status 0"
[ -s closed.idx ]
check $? "the --shot file was written on close"

exit $fail
