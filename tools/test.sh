#!/usr/bin/env bash
# Builds the game and runs every test headless, each once: a failing test fails the
# run. With --sanitize, builds a second tree with AddressSanitizer (leak check
# included) and UndefinedBehaviorSanitizer and runs the tests there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build_assets.sh

export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
jobs=$(nproc)

build() {  # build <dir> <cmake args...>
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  ninja -C "$dir" -j "$jobs"
}

if [ "${1:-}" = "--sanitize" ]; then
  build build-asan -DPC_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DPC_BENCH=OFF
  # intercept_tls_get_addr=0: ASan's interception of __tls_get_addr takes the dynamic
  # TLS block of Mesa's LLVM library for an old glibc's block whenever it lands at an
  # address 16 mod 4096, and LeakSanitizer's tracer then crashes at exit ("Tracer
  # caught signal 11"); glibc 2.36 needs no such interception.
  export ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0:abort_on_error=1
  # Slow unwinding (fast_unwind_on_malloc=0) can deadlock inside llvmpipe's shader
  # compiler, so Mesa's own leaks are suppressed by module name instead.
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
else
  build build
  ctest --test-dir build --output-on-failure -j "$jobs"
fi
