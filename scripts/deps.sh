#!/usr/bin/env bash
# Installs the Debian packages the project needs, when they are missing.
# Only Debian's own packages are used; nothing is downloaded from elsewhere.
set -euo pipefail

packages=(
  build-essential cmake pkg-config g++ clang libclang-rt-dev
  libwxgtk3.2-dev libgl-dev libosmesa6-dev libpng-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libexpat1-dev
  xvfb xauth xdotool x11-utils imagemagick
)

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
