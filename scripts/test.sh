#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and GL tests,
# the GUI tests under a private Xvfb, the Debian package built with Debian's
# own compiler flags, then the unit and GL tests once more built with
# AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are errors here.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

"$root/scripts/deps.sh" test

echo "== Build"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVISTREL_BUILD_TESTS=ON \
  -DVISTREL_WERROR=ON

echo "== Unit and GL tests"
ctest --test-dir "$root/build" --output-on-failure -j"$jobs" -LE gui

echo "== GUI tests (Xvfb)"
source "$root/scripts/xvfb.sh"
vistrel_start_xvfb
# They run one at a time (RUN_SERIAL): some click the real pointer.
ctest --test-dir "$root/build" --output-on-failure -L gui --no-tests=ignore

echo "== Debian package (Debian's compiler flags)"
"$root/scripts/package.sh" "$root/build-package"
"$root/tests/package/check_deb.sh" "$root/build-package"

echo "== Unit and GL tests with AddressSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DVISTREL_SANITIZE=ON \
  -DVISTREL_BUILD_TESTS=ON -DVISTREL_BUILD_BENCHMARKS=OFF -DVISTREL_WERROR=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs" -LE gui

echo "All tests passed."
