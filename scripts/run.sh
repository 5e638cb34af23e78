#!/usr/bin/env bash
# Builds the viewer and its tools (no tests, no benchmarks) into build-viewer/
# and starts the viewer on its start page. Without a display it runs the viewer
# for a few seconds under a private Xvfb and, when ImageMagick's import is
# there, saves a screenshot.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-viewer"

"$root/scripts/deps.sh" run
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVISTREL_BUILD_TESTS=OFF -DVISTREL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target vistrel vistrel-inspect vistrel-render vistrel_close_window

viewer="$build/bin/vistrel"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$viewer"
fi

source "$root/scripts/xvfb.sh"
vistrel_start_xvfb
shot="$build/vistrel-screenshot.png"
"$viewer" &
pid=$!
sleep 5
took_shot=false
if command -v import >/dev/null 2>&1 && import -window root "$shot"; then took_shot=true; fi
# Close it the way a window manager does, so it shuts down in order and reports leaks.
"$build/bin/vistrel_close_window" "Norvane X3DOM Editor 0.1" 5000 || kill "$pid"
wait "$pid" || true
echo "No display was found, so the viewer ran for 5 seconds under Xvfb."
if $took_shot; then
  echo "Screenshot: $shot"
else
  echo "No screenshot: ImageMagick's import is not installed (apt-get install imagemagick)."
fi
echo "To use the viewer, run this command again from a desktop session (DISPLAY set)."
