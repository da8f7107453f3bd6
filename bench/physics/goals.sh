#!/usr/bin/env bash
# Prints each speed goal of the physics benchmark with the measured ratio and whether it holds.
#
#   bash bench/physics/goals.sh <results.json>
#       reads physics_bench's JSON output (--benchmark_out=<file> --benchmark_out_format=json).
set -euo pipefail
results=${1:?results.json from --benchmark_out}
python3 "$(dirname "$0")/goals.py" "$results"
