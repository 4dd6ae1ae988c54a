#!/bin/sh
# Builds the release tree and runs every benchmark with repetitions in a
# random order (Google Benchmark's interleaving), then prints the median of
# each and the ratio of each figure to its baseline, from the same run.
# Figures are Google Benchmark's per-iteration times (its timer averages
# many iterations: well under a nanosecond's resolution for the pixel and
# poll figures, microseconds for the scans and curves).
# bench/window_bench.sh (under Xvfb) has the window's own figures.
set -eu
cd "$(dirname "$0")/.."
REPS=${REPS:-9}
sh scripts/build.sh release
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
for b in build/bench/*_bench; do
    "$b" --benchmark_repetitions="$REPS" --benchmark_enable_random_interleaving=true \
         --benchmark_report_aggregates_only=true --benchmark_format=json >"$OUT/$(basename "$b").json"
done
python3 - "$OUT" <<'PY'
import json, os, sys
medians = {}
for f in sorted(os.listdir(sys.argv[1])):
    for b in json.load(open(os.path.join(sys.argv[1], f)))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            medians[b["run_name"]] = (b["real_time"], b["time_unit"], {k: v for k, v in b.items() if k.endswith("_per_s")})
print("%-34s %12s" % ("benchmark (median)", "time"))
for name, (t, unit, counters) in medians.items():
    extra = " ".join("%s=%.3g" % (k, v) for k, v in counters.items())
    print("%-34s %10.3f %-2s %s" % (name, t, unit, extra))
pairs = [
    ("BM_PlotThroughModel", "BM_DirectPlaneWrite", "plot in order: model / four-plane write"),
    ("BM_PlotThroughModel", "BM_PackedPlaneWrite", "plot in order: model / packed-plane write"),
    ("BM_PlotThroughModelRandom", "BM_DirectPlaneWriteRandom", "plot at random: model / four-plane write"),
    ("BM_PlotThroughModelRandom", "BM_PackedPlaneWriteRandom", "plot at random: model / packed-plane write"),
    ("BM_ScanThroughModel", "BM_ScanDirect", "Tarsel's scan: model / plain"),
    ("BM_DragonDepth18", "BM_DragonDepth18Plain", "the dragon at depth 18: model / plain"),
    ("BM_StepsThroughModel", "BM_StepsDirect", "Brevix's steps: model / direct"),
]
print()
for a, b, what in pairs:
    if a in medians and b in medians:
        print("%-46s %6.2f" % (what, medians[a][0] / medians[b][0]))
PY
