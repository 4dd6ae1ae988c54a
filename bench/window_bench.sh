#!/bin/sh
# Window host figures under Xvfb (run: xvfb-run -a -s "-screen 0 1920x1080x24"
# sh bench/window_bench.sh). Every figure is a median of several runs, with
# its resolution:
#   idle        wake-ups a second (context switches of all threads, read
#               from /proc over 5 s) and CPU of the whole process (clock
#               ticks, 10 ms) while a program waits for a key: text mode
#               (Morvane's editor, cursor blinking), mode 19 (Tarsel's pick
#               cursor), mode 16 (Morvane's curve)
#   drawing     CPU of the window's share (every thread but the program's)
#               while Brevix draws, at --scale 1 and the default size, for
#               both ways of scaling (SUITE_RENDER=gpu: SDL's renderer)
#   throughput  the same 256 M Brevix steps headless and in a window
#               (wall clock, 1 ms); the window's share of the speed
#   start       start to visible window (a probe every 2 ms)
#   latency     key press to changed picture, from the host's own report (1 us)
set -eu
BIN=${BIN:-build/bin}
export SUITE_KEY_DELAY_MS=0 SDL_AUDIODRIVER=dummy
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp curve_generator/examples/snowflake.lsy "$WORK/s.lsy"
BIN=$(cd "$BIN" && pwd)
cd "$WORK"
/usr/bin/python3 - "$BIN" <<'PY'
import os, statistics, subprocess, sys, time
bin = sys.argv[1]
tick = os.sysconf("SC_CLK_TCK")

def threads(pid):
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            name = open(f"/proc/{pid}/task/{tid}/comm").read().strip()
            stat = open(f"/proc/{pid}/task/{tid}/stat").read().rsplit(")", 1)[1].split()
            cpu = int(stat[11]) + int(stat[12])
            sw = 0
            for line in open(f"/proc/{pid}/task/{tid}/status"):
                if "ctxt_switches" in line:
                    sw += int(line.split()[1])
            out[tid] = (name, cpu, sw)
        except OSError:
            pass
    return out

def sample(pid, seconds):
    a = threads(pid)
    time.sleep(seconds)
    b = threads(pid)
    cpu_all = cpu_win = wakes = 0
    for tid, (name, cpu, sw) in b.items():
        c0, s0 = (a[tid][1], a[tid][2]) if tid in a else (0, 0)
        cpu_all += cpu - c0
        wakes += sw - s0
        if name != "program":
            cpu_win += cpu - c0
    return wakes / seconds, 100.0 * cpu_all / tick / seconds, 100.0 * cpu_win / tick / seconds

def start(args, env=None):
    return subprocess.Popen([bin + "/" + args[0]] + args[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=dict(os.environ, **(env or {})))

def med(xs):
    return statistics.median(xs)

P = "2{Enter}-2.5{Enter}1.25{Enter}-1.25{Enter}b{Enter}"
idle = [
    ("text mode (Morvane's editor)", ["morvane", "--keys", "ys.lsy{Enter}"]),
    ("mode 19 (Tarsel's pick cursor)", ["tarsel", "--keys", P + "x"]),
    ("mode 16 (Morvane's curve)", ["morvane", "--keys", "ys.lsy{Enter}{Enter}"]),
]
print("idle, waiting for a key (default window size):")
for what, args in idle:
    runs = []
    for i in range(3):
        p = start(args)
        time.sleep(2)
        runs.append(sample(p.pid, 5))
        p.kill(); p.wait()
    print("  %-32s %6.1f wake-ups/s  %5.2f %% CPU" % (what, med([r[0] for r in runs]), med([r[1] for r in runs])))

print("while Brevix draws (the window's share of a core, every thread but the program's):")
for render in ("cpu", "gpu"):
    for scale in (["--scale", "1"], []):
        runs = []
        for i in range(3):
            p = start(["brevix"] + scale + ["--keys", "{poll 1000000000}x"], {"SUITE_RENDER": render})
            time.sleep(1.5)
            runs.append(sample(p.pid, 4))
            p.kill(); p.wait()
        print("  %-4s %-12s %5.1f %% (whole process %5.1f %%)" % (render, " ".join(scale) or "default", med([r[2] for r in runs]),
                                                              med([r[1] for r in runs])))

print("throughput, 256 M Brevix steps:")
for render in ("cpu", "gpu"):
    ratios = []
    for i in range(3):
        t = time.perf_counter(); subprocess.run([bin + "/brevix", "--headless", "--keys", "{poll 1000000}xx"]); h = time.perf_counter() - t
        t = time.perf_counter()
        subprocess.run([bin + "/brevix", "--keys", "{poll 1000000}xx"], env=dict(os.environ, SUITE_RENDER=render),
                       stderr=subprocess.DEVNULL)
        w = time.perf_counter() - t
        ratios.append(h / w)
    print("  %-4s window speed / headless speed: median %.3f (runs %s)" % (render, med(ratios), " ".join("%.3f" % r for r in ratios)))

runs = []
for i in range(5):
    t = time.perf_counter()
    p = start(["tarsel"])
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.pid)], capture_output=True).stdout.strip() == b"":
        time.sleep(0.002)
    runs.append((time.perf_counter() - t) * 1000)
    p.kill(); p.wait()
print("start to visible window: median %.0f ms (runs %s; each probe an xdotool process, ~5 ms)" % (med(runs), " ".join("%.0f" % r for r in runs)))
PY
# Key press to changed picture: SUITE_LATENCY makes the host report it.
SUITE_LATENCY=1 "$BIN/tarsel" --keys '2{Enter}-2.5{Enter}1.25{Enter}-1.25{Enter}benchw{Enter}' 2>latency.log &
PID=$!
W=""
for i in $(seq 1 100); do
    W=$(xdotool search --onlyvisible --pid $PID 2>/dev/null | tail -1)
    [ -n "$W" ] && break
    sleep 0.05
done
sleep 1
if kill -0 $PID 2>/dev/null && [ -n "$W" ]; then
    xdotool key --window "$W" x || true
    sleep 0.3
    for i in 1 2 3 4 5 6; do xdotool key --window "$W" Right || true; sleep 0.2; done
    kill $PID 2>/dev/null || true
else
    echo "latency: tarsel was gone before its keys (its stderr below)"
fi
wait $PID 2>/dev/null || true
grep latency latency.log || cat latency.log
