#!/bin/sh
# The programs in a real window under Xvfb: typed with xdotool, the window
# shot with ImageMagick's import and compared with the headless shot of the
# same run scaled the same way; closing the window ends with status 0, a
# signal with 128 + its number, the shots written either way.
# Usage: window_test.sh BIN_DIR XCLOSE   (run inside xvfb-run -a: a display
# of its own)
#
# No step waits a fixed time for something to happen: each waits for the
# thing itself (the window, the picture, the end), with a generous bound,
# so that a loaded machine makes the test slower, not red.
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

window_of() {  # waits (60 s at most) for the visible window of process $1, named $2
    for i in $(seq 1 600); do
        w=$(timeout 10 xdotool search --onlyvisible --pid "$1" 2>/dev/null | tail -1)
        [ -n "$w" ] || w=$(timeout 10 xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | tail -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        kill -0 "$1" 2>/dev/null || { echo "$2 ended before its window was seen" >&2; return 1; }
        sleep 0.1
    done
    xwininfo -root -tree >&2
    return 1
}
# A watchdog: a program still running after $2 seconds is killed, so that a
# lost key or close message fails the test instead of hanging it.
watchdog() { (sleep "$2"; kill -KILL "$1" 2>/dev/null) >/dev/null 2>&1 & }
X() { timeout 30 "$@"; }  # every X client call is bounded too
# Waits (60 s at most) until the window $1 of process $5 shows headless
# shot $2, but for $3 pixels; the last window shot stays in $4.
shows() {
    : >cmp.txt
    for i in $(seq 1 240); do
        kill -0 "$5" 2>/dev/null || { echo "the program ended"; cat cmp.txt; return 1; }
        timeout 10 import -window "$1" "$4" 2>/dev/null &&
            /usr/bin/python3 "$HERE/scale_compare.py" "$4" "$2" "$3" >cmp.txt && return 0
        sleep 0.25
    done
    cat cmp.txt
    return 1
}

# 1. Tarsel: the script types the entry, xdotool the rest.
PARAMS='2{Enter}-2.5{Enter}1.25{Enter}-1.25{Enter}mandel{Enter}'
timeout 60 "$BIN/tarsel" --headless --keys "${PARAMS}{shot tarsel-drawn.png}x{Right}{Right}{Down}{shot tarsel-headless.png}{Enter}" >/dev/null 2>&1
rm -f mandel00.pcx
"$BIN/tarsel" --scale 1 --keys "$PARAMS" --shot win-end.txt >tarsel.log 2>&1 &
PID=$!
watchdog $PID 120
WID=$(window_of $PID tarsel) || { echo "FAIL: no tarsel window"; exit 1; }
# A key during the drawing would end it: the keys go in once it is drawn.
shows "$WID" tarsel-drawn.png 0 tarsel-window.png $PID
check $? "tarsel's picture in the window matches the headless shot"
X xdotool key --window "$WID" x Right Right Down
shows "$WID" tarsel-headless.png 0 tarsel-window.png $PID
check $? "tarsel window matches the headless shot (mode 19 with overlay)"
X xdotool key --window "$WID" Return
wait $PID
check $? "tarsel in a window ends with status 0"
check "$(grep -c . tarsel.log)" "tarsel wrote nothing on stderr"

# 2. Morvane's editor in text mode, typed entirely with xdotool.
cp "$HERE/../../curve_generator/examples/snowflake.lsy" s.lsy
timeout 60 "$BIN/morvane" --headless --keys "ys.lsy{Enter}{Down}{Down}{Right}{shot morvane-headless.png}{Enter}xn" >/dev/null 2>&1
"$BIN/morvane" --scale 2 >morvane.log 2>&1 &
PID=$!
watchdog $PID 120
WID=$(window_of $PID morvane) || { echo "FAIL: no morvane window"; exit 1; }
X xdotool type --window "$WID" --delay 20 "ys.lsy"
X xdotool key --window "$WID" Return Down Down Right
# The window also shows the blinking text cursor (one cell's two bottom
# lines), which a shot leaves out: allow those pixels.
shows "$WID" morvane-headless.png 60 morvane-window.png $PID
check $? "morvane's editor in the window matches the headless shot (but for the blinking cursor)"
kill $PID 2>/dev/null
wait $PID 2>/dev/null

# 3. Closing the window ends at once with status 0, also while drawing;
# a signal ends it with 128 + its number. Either way the shots are written.
for how in close TERM:15 INT:2; do
    rm -f end.idx
    # (a job started with & has INT ignored, which the program keeps)
    env --default-signal=INT "$BIN/brevix" --scale 1 --keys "{poll 1000000000}x" --shot end.idx >brevix.log 2>&1 &
    PID=$!
    watchdog $PID 120
    WID=$(window_of $PID brevix) || { echo "FAIL: no brevix window"; cat brevix.log; exit 1; }
    if [ $how = close ]; then X "$XCLOSE" "$WID"; want=0; else kill -${how%:*} $PID; want=$((128 + ${how#*:})); fi
    wait $PID
    [ $? = $want ]
    check $? "${how%:*} ends brevix in a window with status $want"
    [ -s end.idx ]
    check $? "the --shot file was written (${how%:*})"
done

exit $fail
