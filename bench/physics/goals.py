#!/usr/bin/env python3
"""Prints the physics benchmark's goals with the measured figures and whether each holds.

Usage: goals.py <physics_bench JSON output (--benchmark_out=... --benchmark_out_format=json)>

The figure for each scene is the `ratio` counter of its *_Overhead benchmark: the median,
over raw and engine runs taken in turn, of engine time / raw time. The ratio of the separately
taken medians (the *_RawBullet and *_Engine benchmarks) is shown beside it for reference.
A goal that does not hold is reported, not raised: the other benchmarks still run.
"""

import json
import sys

GOALS = [
    ("physics layer vs raw Bullet, 1,000 boxes settling", "BM_Settle", 1.05),
    ("physics layer vs raw Bullet, 1,000 touching pairs", "BM_Touching", 1.05),
]


def runs_by_name(report):
    """The median aggregate of each benchmark when repeated, else its one run."""
    runs = {}
    for run in report.get("benchmarks", []):
        name = run.get("run_name", run.get("name", "")).split("/")[0]
        if run.get("run_type") == "aggregate":
            if run.get("aggregate_name") == "median":
                runs[name] = run
        elif name not in runs:
            runs[name] = run
    return runs


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            report = json.load(f)
    except (OSError, ValueError) as e:
        print(f"goals: cannot read {argv[1]}: {e}", file=sys.stderr)
        return 2
    runs = runs_by_name(report)
    for title, prefix, limit in GOALS:
        paired = runs.get(prefix + "_Overhead")
        if not paired or "ratio" not in paired:
            print(f"goal: {title}: <= {limit:.2f}x  not measured")
            continue
        ratio = paired["ratio"]
        verdict = "holds" if ratio <= limit else "does NOT hold"
        line = f"goal: {title}: <= {limit:.2f}x  measured {ratio:.3f}x  {verdict}"
        raw, engine = runs.get(prefix + "_RawBullet"), runs.get(prefix + "_Engine")
        if raw and engine and raw.get("real_time"):
            line += f"  (separate medians: {engine['real_time'] / raw['real_time']:.3f}x)"
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
