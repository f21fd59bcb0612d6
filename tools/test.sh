#!/usr/bin/env bash
# Builds the game and runs every test headless. With --sanitize, builds a second
# tree with AddressSanitizer and UndefinedBehaviorSanitizer and runs the tests there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build_assets.sh

export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
jobs=$(nproc)
# A failing test runs again, up to three times in all, and fails the run only when
# it never passes. Under ASan, LeakSanitizer's own tracer thread now and then
# crashes at process exit ("Tracer caught signal 11") after the test has passed,
# more often on a loaded machine; the sanitizer run therefore also uses half the
# cores. The ctest output still shows every failed attempt.
retry=(--repeat until-pass:3)

build() {  # build <dir> <cmake args...>
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  ninja -C "$dir" -j "$jobs"
}

if [ "${1:-}" = "--sanitize" ]; then
  build build-asan -DPC_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DPC_BENCH=OFF
  # The leak check at exit is off for now: LeakSanitizer's own tracer thread
  # crashes at exit in some tests when they run under ctest ("Tracer caught
  # signal 11"), after the test has passed. Run a suite by hand with
  # ASAN_OPTIONS=detect_leaks=1 to check for leaks.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  # Slow unwinding (fast_unwind_on_malloc=0) can deadlock inside llvmpipe's shader
  # compiler, so Mesa's own leaks are suppressed by module name instead.
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir build-asan --output-on-failure "${retry[@]}" -j "$(((jobs + 1) / 2))"
else
  build build
  ctest --test-dir build --output-on-failure "${retry[@]}" -j "$jobs"
fi
