#!/usr/bin/env bash
# Builds the Debian package as a packager would: Debian's hardening flags,
# build type None, no tests or test seams, warnings as errors.
#   scripts/package.sh [BUILD_DIR]   (default build-package/; the .deb lands there)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-package}"

eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# CMake reads CFLAGS, CXXFLAGS and LDFLAGS; the preprocessor flags go with the compiler's.
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=None -DVISTREL_BUILD_TESTS=OFF \
  -DVISTREL_BUILD_BENCHMARKS=OFF -DVISTREL_WERROR=ON
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/vistrel_*.deb
