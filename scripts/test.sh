#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and GL tests,
# the GUI tests under a private Xvfb, then the unit and GL tests once more
# built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

"$root/scripts/deps.sh"

echo "== Build"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== Unit and GL tests"
ctest --test-dir "$root/build" --output-on-failure -j"$jobs" -LE gui

echo "== GUI tests (Xvfb)"
source "$root/scripts/xvfb.sh"
vistrel_start_xvfb
ctest --test-dir "$root/build" --output-on-failure -L gui --no-tests=ignore

echo "== Unit and GL tests with AddressSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DVISTREL_SANITIZE=ON \
  -DVISTREL_BUILD_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs" -LE gui

echo "All tests passed."
