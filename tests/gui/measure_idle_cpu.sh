#!/usr/bin/env bash
# Measures the viewer's CPU use while it shows the start page and does nothing
# else: user+system time from /proc/PID/stat over a window of SECONDS (10 by
# default), as a share of one core, with the threads that used most of it.
#
#   tests/gui/measure_idle_cpu.sh [BUILD_DIR] [SECONDS]
#
# Without a display it starts a private Xvfb.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
seconds="${2:-10}"
viewer="$build/bin/vistrel"
[ -x "$viewer" ] || { echo "no viewer at $viewer" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ]; then
  source "$root/scripts/xvfb.sh"
  vistrel_start_xvfb
fi

VISTREL_EXIT_PAUSE_MS=0 "$viewer" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
xdotool search --sync --onlyvisible --name "Norvane X3DOM Editor" >/dev/null
sleep 2  # start-up and the first frames are not idle work

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
declare -A before
for task in /proc/$pid/task/*; do before[${task##*/}]=$(ticks "$pid/task/${task##*/}"); done
start=$(ticks "$pid")
sleep "$seconds"
end=$(ticks "$pid")
hz=$(getconf CLK_TCK)

awk -v t="$((end - start))" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "CPU over %d s: %.1f%% of one core (%d ticks at %d Hz)\n", s, 100 * t / hz / s, t, hz }'
echo "Busiest threads (ticks in the window):"
for task in /proc/$pid/task/*; do
  id=${task##*/}
  now=$(ticks "$pid/task/$id")
  printf '%6d  %s\n' "$((now - ${before[$id]:-0}))" "$(cat "$task/comm")"
done | sort -rn | head -6
"$build/bin/vistrel_close_window" "Norvane X3DOM Editor 0.1" && wait "$pid" || true
