#!/usr/bin/env bash
# Prints each speed goal of the geometry benchmarks with the measured ratio and whether it holds.
#
#   bash bench/geometry/goals.sh <results.json>
#       reads a Google Benchmark JSON file (--benchmark_out=<file> --benchmark_out_format=json),
#       medians when the run had repetitions;
#   bash bench/geometry/goals.sh --processes <n> <geometry_bench>
#       runs the cap triangulation benchmarks in n fresh processes and prints, per benchmark,
#       the spread of the process medians (goal: all within 10 % of each other).
set -euo pipefail

if [ "${1:-}" = "--processes" ]; then
  count=${2:?number of processes}
  exe=${3:?benchmark executable}
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  for i in $(seq 1 "$count"); do
    "$exe" --benchmark_filter='Constrained' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
      --benchmark_out="$dir/$i.json" --benchmark_out_format=json >/dev/null 2>&1
  done
  python3 - "$dir" "$count" <<'PY'
import glob, json, sys
runs = []  # per process: benchmark -> median
for path in sorted(glob.glob(sys.argv[1] + "/*.json")):
    runs.append({b["run_name"]: b["real_time"] for b in json.load(open(path))["benchmarks"]
                 if b.get("aggregate_name") == "median"})
print("goal: %s fresh processes, each benchmark's medians within 10 %% of each other:" % sys.argv[2])
for name in sorted(runs[0]):
    t = [r[name] for r in runs if name in r]
    spread = max(t) / min(t)
    verdict = "(reference)" if name.startswith("BM_Cgal") else ("holds" if spread <= 1.10 else "does not hold")
    print("  %s: median of each process from %.2f to %.2f us, max/min %.3f %s" % (name, min(t), max(t), spread, verdict))
# A cause inside our code that differs between processes shows in the ratio to the reference
# measured in the same process; the machine's own variation mostly cancels there.
print("  ratio to CGAL's constrained Delaunay in the same process:")
for name in sorted(n for n in runs[0] if not n.startswith("BM_Cgal")):
    reference = name.replace("BM_Constrained", "BM_CgalConstrained").replace("Triangulator", "Delaunay")
    q = [r[name] / r[reference] for r in runs if name in r and reference in r]
    if q:
        print("    %s: from %.3f to %.3f, max/min %.3f" % (name, min(q), max(q), max(q) / min(q)))
PY
  exit 0
fi

results=${1:?results.json from --benchmark_out}
python3 - "$results" <<'PY'
import json, statistics, sys
times = {}
to_us = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    t = b["real_time"] * to_us[b.get("time_unit", "ns")]  # microseconds
    if b.get("run_type") == "aggregate":
        if b.get("aggregate_name") == "median":
            times[b["run_name"]] = t
    else:
        times.setdefault("~" + b["run_name"], []).append(t)
for k in [k for k in times if k.startswith("~")]:  # plain runs: their median
    times.setdefault(k[1:], statistics.median(times.pop(k)))
    times.pop(k, None)

def line(text, value, limit, unit="x"):
    if value is None:
        print("goal: %s: not measured" % text)
        return
    print("goal: %s: measured %.3f%s, %s" % (text, value, unit, "holds" if value <= limit else "does not hold"))

def ratio(a, b):
    return times[a] / times[b] if a in times and b in times else None

line("Triangulator / CGAL Delaunay, 10k points <= 0.75", ratio("BM_Triangulator/10000", "BM_CgalDelaunay/10000"), 0.75)
line("Triangulator / CGAL Delaunay, 100k points <= 0.75", ratio("BM_Triangulator/100000", "BM_CgalDelaunay/100000"), 0.75)
ours = ratio("BM_Triangulator/100000", "BM_Triangulator/10000")
theirs = ratio("BM_CgalDelaunay/100000", "BM_CgalDelaunay/10000")
if ours is not None and theirs is not None:
    print("goal: Triangulator time from 10k to 100k points grows no faster than CGAL's: measured x%.2f against "
          "x%.2f, %s" % (ours, theirs, "holds" if ours <= theirs else "does not hold"))
for ours_name, cgal_name, label in [
        ("BM_ConstrainedTriangulator", "BM_CgalConstrainedDelaunay", "sphere cap of %s triangles"),
        ("BM_ConstrainedTriangulatorHoles", "BM_CgalConstrainedDelaunayHoles", "cap with holes, %s points")]:
    for name in sorted((n for n in times if n.startswith(ours_name + "/")), key=lambda n: int(n.split("/")[1])):
        size = name.split("/")[1]
        line("ConstrainedTriangulator / CGAL constrained Delaunay, %s <= 0.5" % (label % size),
             ratio(name, cgal_name + "/" + size), 0.5)
slice_us = times.get("BM_Slice/10000")
line("MeshSlicer Slice, 10k-triangle sphere <= 0.15 ms", None if slice_us is None else slice_us / 1000.0, 0.15, " ms")
PY
