#!/usr/bin/env bash
# Installs what is missing, checks the layering, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test, builds every target once more in Release
# (a compile-and-link pass: some faults only show when the optimiser inlines), runs the
# bounded fuzz run, and ends with one verdict line.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh || exit 1
jobs="$(nproc)"
failed_steps=()
step() {  # step NAME COMMAND...: runs a step, remembers a failure and goes on
  local name="$1"; shift
  echo "== $name"
  if ! "$@"; then failed_steps+=("$name"); fi
}

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# With a display SDL leaves a small allocation in the system's D-Bus library at exit.
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan-system.supp

step "layering self-test" python3 scripts/check-layers.py --self-test
step "layering" python3 scripts/check-layers.py

sanitize_build() {
  cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DZEM_SANITIZE=ON -DZEM_BUILD_BENCH=OFF -DZEM_WERROR=ON >/dev/null &&
    cmake --build build/sanitize -j"$jobs"
}
step "sanitizer build" sanitize_build

ctest_log=build/sanitize/ctest-summary.log
# Every suite runs under a virtual X display, so the window tests draw for real (on Mesa's
# software GL) and write their screenshots to build/sanitize/screenshots/.
run_tests() {
  xvfb-run -a -s '-screen 0 1280x720x24' \
    ctest --test-dir build/sanitize --output-on-failure -j"$jobs" --timeout 300 2>&1 | tee "$ctest_log"
}
if [ -d build/sanitize ]; then
  step "tests" run_tests
  echo "screenshots: $(ls build/sanitize/screenshots/*.png 2>/dev/null | tr '\n' ' ')"
fi

release_build() {
  cmake -S . -B build/release-all -DCMAKE_BUILD_TYPE=Release -DZEM_WERROR=ON >/dev/null &&
    cmake --build build/release-all -j"$jobs"
}
step "release build of every target" release_build

# Stages played by the bot through the game executable, headless, each as a fresh install:
# autoplay NAME EXPECTED-OUTCOME-REGEX ARGS... checks the status line the bot prints.
autoplay() {
  local name="$1" expect="$2"; shift 2
  local dir out code; dir="$(mktemp -d)"
  out="$(SDL_AUDIODRIVER=dummy build/release-all/app/game/zem_game --autoplay --headless --settings-db "$dir/settings.db" "$@" 2>/dev/null)"
  code=$?
  rm -rf "$dir"
  echo "$out" | grep '^autoplay:' || echo "autoplay $name: no status line (exit $code)"
  [ "$code" -eq 0 ] && echo "$out" | grep -qE "^autoplay: .*$expect"
}
if [ -x build/release-all/app/game/zem_game ]; then
  step "autoplay: racing stage" autoplay race 'mode=1 level=0 .*outcome=finished .*gold_after=[0-9]+ stage_time=' --mode 1 --level 0 --seed 1
  step "autoplay: police chase" autoplay chase 'mode=8 .*outcome=caught' --mode 8 --level 0 --vehicle PoliceCar --seed 3
  step "autoplay: Mode 10 won" autoplay mode10-won 'mode=10 level=2 .*outcome=won ' --mode 10 --level 2 --vehicle SMOKE
  step "autoplay: Mode 10 failed" autoplay mode10-failed 'mode=10 .*outcome=failed ' --mode 10 --level 1 --vehicle SMOKE --fail
  step "autoplay: Mode 11 won" autoplay mode11-won 'mode=11 .*outcome=won ' --mode 11 --level 1 --vehicle SMOKE
  step "autoplay: Mode 11 failed" autoplay mode11-failed 'mode=11 .*outcome=failed ' --mode 11 --level 0 --vehicle RED --fail
fi

# A bounded fuzz run (clang's libFuzzer, its own build folder).
step "fuzz" bash fuzz/ci.sh

# The verdict, last, so a person and CI read it at the end.
passed=0; failed=0; skipped=0
if [ -f "$ctest_log" ]; then
  total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$ctest_log" | tail -1)
  failed=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' "$ctest_log" | tail -1)
  skipped=$(grep -c '\*\*\*Skipped\|(Skipped)' "$ctest_log" || true)
  # ctest prints each skipped test twice (the run line and the list at the end).
  skipped=$(( skipped / 2 ))
  total=${total:-0}; failed=${failed:-0}
  passed=$(( total - failed - skipped ))
fi
echo
if [ ${#failed_steps[@]} -eq 0 ]; then
  echo "test.sh: $passed passed, $failed failed, $skipped skipped; every step passed"
  exit 0
fi
echo "test.sh: $passed passed, $failed failed, $skipped skipped; failed steps: ${failed_steps[*]}"
exit 1
