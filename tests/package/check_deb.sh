#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh built: its control fields,
# the exact list of files it holds, the desktop entry, metainfo and man pages,
# and that lintian reports no error.
#   check_deb.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
debs=("$build"/vistrel_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one vistrel_*.deb in $build" >&2; exit 1; }
deb="${debs[0]}"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for field in Package:vistrel Section:graphics Architecture:amd64; do
  [ "$(dpkg-deb -f "$deb" "${field%%:*}")" = "${field#*:}" ] || fail "control field ${field%%:*} is not ${field#*:}"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer field"
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libc6 libstdc++6 libwxgtk-gl3.2 libosmesa6 libpng16-16; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

# The file list, without sizes and dates; links with their targets.
dpkg-deb -c "$deb" | awk '{ path = $6; for (i = 7; i <= NF; i++) path = path " " $i; print path }' |
  sed 's|/$||' | sort >"$build/deb-files.txt"
if ! diff -u "$here/expected_files.txt" "$build/deb-files.txt" >"$build/deb-files.diff"; then
  fail "the package's files differ from tests/package/expected_files.txt:"
  cat "$build/deb-files.diff" >&2
fi

# The desktop entry, the metainfo and the man pages as their own tools see them.
contents="$build/deb-contents"
rm -rf "$contents"
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents/usr/share/applications/org.vistrel.Vistrel.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$contents/usr/share/metainfo/org.vistrel.Vistrel.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate"
for page in "$contents"/usr/share/man/man1/*.1.gz; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man page $(basename "$page"): $warnings"
done

# A packaged build has no test seams: no wexo::testing export, no fault switch.
seams="$(nm -D -C --defined-only "$contents/usr/lib/vistrel/libwexo.so" | grep -c 'wexo::testing' || true)"
[ "$seams" -eq 0 ] || fail "libwexo.so exports $seams test seams"
if grep -qa WEXO_TEST_FAIL_WINDOW_CREATION "$contents/usr/lib/vistrel/libwexo.so"; then
  fail "libwexo.so holds the window-creation fault switch"
fi

# Errors fail; warnings are shown.
lintian_output="$(lintian --tag-display-limit 0 "$deb" 2>&1 || true)"
[ -z "$lintian_output" ] || echo "$lintian_output"
if grep -q '^E:' <<<"$lintian_output"; then fail "lintian reports errors"; fi

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "Debian package checked: $deb"
