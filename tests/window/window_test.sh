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
# shot $2, but for $3 pixels (channels off by more than $6, default 3); the
# last window shot stays in $4.
shows() {
    : >cmp.txt
    for i in $(seq 1 240); do
        kill -0 "$5" 2>/dev/null || { echo "the program ended"; cat cmp.txt; return 1; }
        timeout 10 import -window "$1" "$4" 2>/dev/null &&
            /usr/bin/python3 "$HERE/scale_compare.py" "$4" "$2" "$3" ${6:-3} >cmp.txt && return 0
        sleep 0.25
    done
    cat cmp.txt
    return 1
}

# Waits (30 s at most) until window $1 is $2 (WxH) in size.
sized() {
    for i in $(seq 1 300); do
        g=$(X xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Geometry: //p')
        [ "$g" = "$2" ] && return 0
        sleep 0.1
    done
    echo "window is $g, not $2"
    return 1
}

# 1. Tarsel: the script types the entry, xdotool the rest. 320x200 in a
# 640x480 window: twice across exactly, 2.4 times down sharply; in full
# screen on the 1600x1200 display (no window manager here) 5 x 6, exact.
PARAMS='2{Enter}-2.5{Enter}1.25{Enter}-1.25{Enter}mandel{Enter}'
timeout 60 "$BIN/tarsel" --headless --keys "${PARAMS}{shot tarsel-drawn.png}x{Right}{Right}{Down}{shot tarsel-headless.png}{Enter}" >/dev/null 2>&1
rm -f mandel00.pcx
"$BIN/tarsel" --scale 1 --keys "$PARAMS" --shot win-end.idx --record tarsel-rec.txt >tarsel.log 2>&1 &
PID=$!
watchdog $PID 180
WID=$(window_of $PID tarsel) || { echo "FAIL: no tarsel window"; exit 1; }
# A key during the drawing would end it: the keys go in once it is drawn.
shows "$WID" tarsel-drawn.png 0 tarsel-window.png $PID
check $? "tarsel's picture in the window matches the headless shot, sharply scaled"
X xdotool key --window "$WID" alt+Return
sized "$WID" 1600x1200 && shows "$WID" tarsel-drawn.png 0 tarsel-full.png $PID 0
check $? "Alt+Enter without a window manager fills the display; 5 x 6 is exact"
X xdotool key --window "$WID" alt+Return
sized "$WID" 640x480 && shows "$WID" tarsel-drawn.png 0 tarsel-window.png $PID
check $? "a second Alt+Enter gives the window back"
X xdotool key --window "$WID" x Right Right Down
shows "$WID" tarsel-headless.png 0 tarsel-window.png $PID
check $? "tarsel window matches the headless shot (mode 19 with overlay)"
X xdotool key --window "$WID" Return
wait $PID
check $? "tarsel in a window ends with status 0"
# xdotool gives up on the key's release once the window is gone, leaving
# Return down in the X server, where the next window would find it.
X xdotool keyup Return
check "$(grep -c . tarsel.log)" "tarsel wrote nothing on stderr"
mv mandel00.pcx window.pcx
timeout 60 "$BIN/tarsel" --headless --keys-file tarsel-rec.txt --shot replay-end.idx >/dev/null 2>&1
cmp -s window.pcx mandel00.pcx && cmp -s win-end.idx replay-end.idx
check $? "--record: the typed session replays headless to the same data file and screen"

# 2. Tarsel slowed down (--speed): a key in the middle of the scan ends it
# there; the recording holds the poll count, so the replay stops at the
# same column.
rm -f mandel00.pcx
"$BIN/tarsel" --scale 1 --speed 20 --keys "$PARAMS" --shot slow-win.idx --record slow-rec.txt >slow.log 2>&1 &
PID=$!
watchdog $PID 180
WID=$(window_of $PID tarsel) || { echo "FAIL: no tarsel window"; exit 1; }
sleep 1
X xdotool key --window "$WID" x
wait $PID
check $? "a key during a slowed scan ends tarsel with status 0"
grep -q '{poll [0-9]*}x' slow-rec.txt
check $? "the recording says at which poll the key came ($(cat slow-rec.txt | tr '\n' ' '))"
timeout 60 "$BIN/tarsel" --headless --keys-file slow-rec.txt --shot slow-replay.idx >/dev/null 2>&1
cmp -s slow-win.idx slow-replay.idx
check $? "the replay stops the scan at the same point"

# 3. Morvane's editor in text mode, typed entirely with xdotool; 720x400
# in 1280x960 and the curve's 640x350 in the same, both sharply scaled.
cp "$HERE/../../curve_generator/examples/snowflake.lsy" s.lsy
timeout 60 "$BIN/morvane" --headless --keys "ys.lsy{Enter}{Down}{Down}{Right}{shot morvane-headless.png}{Enter}{shot morvane-drawn.png}xn" >/dev/null 2>&1
mkdir shots
"$BIN/morvane" --scale 2 --shot-dir shots >morvane.log 2>&1 &
PID=$!
watchdog $PID 120
WID=$(window_of $PID morvane) || { echo "FAIL: no morvane window"; exit 1; }
X xdotool type --window "$WID" --delay 20 "ys.lsy"
X xdotool key --window "$WID" Return Down Down Right
# The window also shows the blinking text cursor (one cell's two bottom
# lines), which a shot leaves out: allow those pixels.
shows "$WID" morvane-headless.png 200 morvane-window.png $PID
check $? "morvane's editor in the window matches the headless shot (but for the blinking cursor)"
X xdotool key --window "$WID" ctrl+F5
for i in $(seq 1 100); do [ -s shots/shot0000.png ] && break; sleep 0.1; done
[ -s shots/shot0000.png ] && grep -q "wrote .*/shots/shot0000.png" morvane.log
check $? "Ctrl+F5 writes shots/shot0000.png and says so on stderr"
[ "$(X xdotool getwindowname "$WID")" = "shot0000.png written" ]
check $? "the title bar names the shot"
/usr/bin/python3 -c '
import sys
from PIL import Image
im = Image.open(sys.argv[1])
assert im.mode == "P" and im.size == (720, 400), (im.mode, im.size)
assert im.info.get("aspect") == (27, 20), im.info
assert im.text.get("Program") == "morvane" and "Keys" in im.text, im.text
assert im.text["Keys"].startswith("ys.lsy{Enter}"), im.text["Keys"]
' shots/shot0000.png
check $? "the shot is indexed, with the pixel aspect and the keys typed"
X xdotool key --window "$WID" Return
shows "$WID" morvane-drawn.png 0 morvane-window.png $PID
check $? "morvane's curve (640x350) in the window matches the headless shot"
kill $PID 2>/dev/null
wait $PID 2>/dev/null

# 4. A program that ends with a status other than 0 leaves its last
# screen's text on stderr (ftview with a file that is not there).
"$BIN/ftview" --scale 1 missing.pcx >ftview.out 2>ftview.log
[ $? = 1 ] && grep -q "Can't find missing.pcx." ftview.log
check $? "ftview's message in a window reaches stderr ($(cat ftview.log))"

# 5. Closing the window ends at once with status 0, also while drawing;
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
