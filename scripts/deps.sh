#!/usr/bin/env bash
# Installs the Debian packages the project needs, when they are missing:
#   scripts/deps.sh run    what building and starting the viewer and its tools needs
#   scripts/deps.sh test   that, and what the tests need (the default)
# Only Debian's own packages are used; nothing is downloaded from elsewhere.
set -euo pipefail

mode="${1:-test}"
# Building the viewer and the tools; Xvfb and xauth run the viewer when there is no display.
run_packages=(
  build-essential cmake pkg-config g++
  libwxgtk3.2-dev libgl-dev libosmesa6-dev libpng-dev libjpeg62-turbo-dev libgumbo-dev
  xvfb xauth x11-utils
)
# The tests, the benchmarks, the sanitizer build and the package checks.
test_packages=(
  clang libclang-rt-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libexpat1-dev libpugixml-dev
  xdotool imagemagick
  dpkg-dev file lintian desktop-file-utils appstream man-db
)
case "$mode" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: scripts/deps.sh [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
