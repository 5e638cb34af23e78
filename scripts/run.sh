#!/usr/bin/env bash
# Builds the viewer and starts it on its start page. Without a display it runs
# the viewer for a few seconds under a private Xvfb and saves a screenshot.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

viewer="$root/build/bin/vistrel"
if [ ! -x "$viewer" ]; then
  echo "The viewer is not built yet: this checkout has no main window. Run scripts/test.sh for the tests." >&2
  exit 1
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$viewer"
fi

source "$root/scripts/xvfb.sh"
vistrel_start_xvfb
shot="$root/build/vistrel-screenshot.png"
"$viewer" &
pid=$!
sleep 5
import -window root "$shot"
# Close it the way a window manager does, so it shuts down in order and reports leaks.
"$root/build/bin/vistrel_close_window" "Norvane X3DOM Editor 0.1" 5000 || kill "$pid"
wait "$pid" || true
echo "No display was found, so the viewer ran for 5 seconds under Xvfb."
echo "Screenshot: $shot"
echo "To use the viewer, run this command again from a desktop session (DISPLAY set)."
