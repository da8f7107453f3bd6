#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them (all, or those named as arguments,
# e.g. scripts/bench.sh engine_bench). Extra Google Benchmark flags via BENCH_FLAGS.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZEM_BUILD_TESTS=OFF -DZEM_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j"$(nproc)"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  mapfile -t names < <(find build/bench/bench -mindepth 2 -maxdepth 2 -type f -executable -printf '%f\n' | sort)
fi
for n in "${names[@]}"; do
  exe=$(find build/bench/bench -mindepth 2 -maxdepth 2 -type f -executable -name "$n" | head -n 1)
  if [ -z "$exe" ]; then
    echo "bench: no benchmark named $n" >&2
    exit 2
  fi
  echo "== $n"
  SDL_AUDIODRIVER=dummy "$exe" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="build/bench/$n.json" --benchmark_out_format=json ${BENCH_FLAGS:-}
  # Benchmarks with goals print each goal, its measured ratio and whether it holds.
  goals="bench/$(basename "$(dirname "$exe")")/goals.sh"
  if [ -f "$goals" ]; then bash "$goals" "build/bench/$n.json"; fi
done
