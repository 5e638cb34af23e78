#!/usr/bin/env bash
# Runs the viewer under valgrind memcheck from start to close (through the
# window manager's close message) and reports invalid accesses and leaks;
# toolkit and driver reports are suppressed by valgrind.supp.
#
#   tests/gui/valgrind_run.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
seconds="${2:-20}"
log="$build/valgrind-vistrel.log"

if [ -z "${DISPLAY:-}" ]; then
  source "$root/scripts/xvfb.sh"
  vistrel_start_xvfb
fi

VISTREL_EXIT_PAUSE_MS=0 valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite,indirect --track-origins=no --num-callers=30 \
  --suppressions="$here/valgrind.supp" --log-file="$log" "$build/bin/vistrel" 2>"$build/valgrind-vistrel.console" &
pid=$!
sleep "$seconds"
# WM_DELETE_WINDOW, as a window manager closes it.
"$build/bin/vistrel_close_window" "Norvane X3DOM Editor 0.1" 120000
wait "$pid" && status=0 || status=$?
echo "Exit code: $status"
grep -E "CheckForMemoryLeaks" "$build/valgrind-vistrel.console" || true
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|Invalid (read|write)" "$log" || true
echo "Full log: $log"
