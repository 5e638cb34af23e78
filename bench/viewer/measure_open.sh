#!/usr/bin/env bash
# Opens a large page in the viewer the way a user does (the page on the command
# line) and reports the time until the window is on the screen (the page read,
# the scene built and the tree filled, all before the window shows) and until
# the first frame is on the canvas (the canvas's middle is no longer black; the
# frame is swapped only once it is complete) with the process's peak memory;
# then the same page through vistrel-inspect, timed and measured the same way.
#   bench/viewer/measure_open.sh [BUILD_DIR] [PAGE]
# Needs DISPLAY (an Xvfb will do), xwininfo, xdotool and ImageMagick's import. Without
# PAGE it writes the 200,000-shape page with x3d_read_bench --write-page.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
page="${2:-}"
bin="$build/bin"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
if [ -z "$page" ]; then
  page="$scratch/large_page.htm"
  "$bin/x3d_read_bench" --write-page "$page" >/dev/null
fi
echo "page: $page ($(du -m "$page" | cut -f1) MB)"

now_ms() { date +%s%3N; }
peak_kb() { awk '/VmHWM/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }

start=$(now_ms)
VISTREL_EXIT_PAUSE_MS=0 "$bin/vistrel" "$page" >"$scratch/viewer.log" 2>&1 &
viewer=$!
# The main window, once it is mapped (its title holds an em dash, which
# xdotool's name search does not match, so the window tree is read instead).
window=""
while :; do
  window="$(xwininfo -root -tree 2>/dev/null | awk '/Norvane X3DOM Editor/ { print $1; exit }')"
  if [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q "IsViewable"; then break; fi
  sleep 0.05
done
shown=$(now_ms)
# The canvas sits between the tree and the grid; its middle shows the page's shapes.
read -r width height < <(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
probe="5x5+$(( width * 41 / 100 ))+$(( height * 55 / 100 ))"
drawn=""
for _ in $(seq 1 1200); do
  if import -window "$window" -crop "$probe" txt:- 2>/dev/null | tail -n +2 | grep -qv "#000000"; then
    drawn=$(now_ms)
    break
  fi
  sleep 0.1
done
peak=$(peak_kb "$viewer")
# Not xdotool windowclose: destroying the window under a frame being drawn
# makes the toolkit stop on its swap.
kill "$viewer"
wait "$viewer" || true
echo "viewer:          window shown after $(( shown - start )) ms, peak resident $(( peak / 1024 )) MB"
if [ -n "$drawn" ]; then
  echo "viewer:          first frame drawn after $(( drawn - start )) ms"
else
  echo "viewer:          no frame drawn within two minutes of the window"
fi

start=$(now_ms)
/usr/bin/time -f "%M" -o "$scratch/inspect.peak" "$bin/vistrel-inspect" "$page" >/dev/null 2>&1 || true
done_at=$(now_ms)
echo "vistrel-inspect: $(( done_at - start )) ms, peak resident $(( $(cat "$scratch/inspect.peak") / 1024 )) MB"
