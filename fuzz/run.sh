#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a build folder of their own and runs each for a
# while. The normal g++ build is not touched.
#
#   fuzz/run.sh [seconds per target] [target ...]
#
# Defaults: 120 s per target, every target. Each fuzz folder lists its targets in its
# targets.txt ("<target> <seed corpus> <dictionary>", paths relative to the folder).
# Environment: ZEM_FUZZ_BUILD (build folder, default build/fuzz), ZEM_FUZZ_JOBS (compile jobs,
# default: all cores). The corpus grows in <build>/corpus/<target>, seeded from the folder's
# seed corpus; findings are written to <build>/findings/ and make the script fail.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-120}
shift || true
build=${ZEM_FUZZ_BUILD:-$root/build/fuzz}
jobs=${ZEM_FUZZ_JOBS:-$(nproc)}

declare -A seeds=() dicts=()
known=()
for list in "$root"/fuzz/*/targets.txt; do
  dir=$(dirname "$list")
  while read -r name corpus dict; do
    case "$name" in ''|'#'*) continue ;; esac
    seeds[$name]=$dir/$corpus
    dicts[$name]=$dir/$dict
    known+=("$name")
  done <"$list"
done
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=("${known[@]}"); fi
for target in "${targets[@]}"; do
  [ -n "${seeds[$target]:-}" ] || { echo "fuzz/run.sh: unknown target $target (known: ${known[*]})" >&2; exit 2; }
done

for tool in clang clang++ cmake; do
  command -v "$tool" >/dev/null || { echo "fuzz/run.sh: $tool is missing (apt-get install clang cmake)" >&2; exit 2; }
done

# Every library gets coverage instrumentation and the sanitizers; the fuzz executables add
# the libFuzzer driver. With the root's ZEM_FUZZ hook the root is configured, else fuzz/
# pulls the project in itself. (clang 14 cannot emit the "function" check of UBSan for
# coroutines under coverage instrumentation, so that one check is off.)
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined"
flags+=" -fno-omit-frame-pointer"
if grep -q "ZEM_FUZZ" "$root/CMakeLists.txt"; then
  source_dir=$root
else
  source_dir=$root/fuzz
fi
CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEM_FUZZ=ON -DZEM_BUILD_TESTS=OFF -DZEM_BUILD_BENCH=OFF -DZEM_ONLY="engine;framework;fuzz" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log" >&2; exit 2; }
cmake --build "$build" --target "${targets[@]}" -j "$jobs" >"$build.build.log" 2>&1 ||
  { tail -50 "$build.build.log" >&2; exit 2; }

mkdir -p "$build/findings"
status=0
for target in "${targets[@]}"; do
  exe=$(find "$build" -type f -name "$target" -perm -u+x | head -1)
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  echo "== $target: ${seconds} s"
  # -rss_limit_mb and -timeout catch runaway memory and hangs as findings too.
  if ! "$exe" "$corpus" "${seeds[$target]}" -dict="${dicts[$target]}" \
      -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$target-" 2>"$build/$target.log"; then
    echo "$target: FINDING (see $build/findings and $build/$target.log)" >&2
    tail -40 "$build/$target.log" >&2
    status=1
  else
    grep -E "^stat::number_of_executed_units|^stat::new_units_added|^#[0-9]+ *DONE" "$build/$target.log" || true
  fi
done
exit $status
