#!/bin/sh
# Window host figures under Xvfb (run: xvfb-run -a sh bench/window_bench.sh):
# the same drawing headless and in a window, and the time from start to a
# visible window.
set -eu
BIN=${BIN:-build/bin}
export SUITE_KEY_DELAY_MS=0 SDL_AUDIODRIVER=dummy
KEYS='{poll 1000000}xx'
t() { /usr/bin/python3 -c 'import subprocess,sys,time; t=time.perf_counter(); subprocess.run(sys.argv[1:]); print("%.3f" % (time.perf_counter()-t))' "$@"; }
for i in 1 2 3; do
    h=$(t "$BIN/brevix" --headless --keys "$KEYS")
    w=$(t "$BIN/brevix" --scale 2 --keys "$KEYS")
    echo "brevix 256 M steps: headless ${h}s, window ${w}s"
done
/usr/bin/python3 - "$BIN" <<'PY'
import subprocess, sys, time
bin = sys.argv[1]
for i in range(5):
    t = time.perf_counter()
    p = subprocess.Popen([bin + "/tarsel", "--scale", "2"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.pid)], capture_output=True).stdout.strip() == b"":
        pass
    print("start to visible window: %.0f ms" % ((time.perf_counter() - t) * 1000))
    p.kill()
    p.wait()
PY
# Key press to changed picture: SUITE_LATENCY makes the host report it.
cd /tmp
SUITE_LATENCY=1 "$OLDPWD/$BIN/tarsel" --scale 2 --keys '2{Enter}-2.5{Enter}1.25{Enter}-1.25{Enter}benchw{Enter}' 2>latency.log &
PID=$!
sleep 1.5
W=$(xdotool search --onlyvisible --name '^tarsel$' | tail -1)
xdotool key --window "$W" x
sleep 0.3
for i in 1 2 3 4 5 6; do xdotool key --window "$W" Right; sleep 0.2; done
xdotool key --window "$W" Return
wait $PID || true
grep latency latency.log
rm -f latency.log benchw??.pcx
