#!/usr/bin/env bash
# Installs a build into a scratch DESTDIR with prefix /usr, as a packager does,
# and checks the installed tree: the layout, the links, RUNPATH $ORIGIN (never
# the build folder), nothing of the tests, and that the installed tools, run
# with a scrubbed environment, print and draw what the build folder's do.
#   check_install.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
root="$scratch/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

private="$root/usr/lib/vistrel"
expected_private="Images Resources libwexo.so libwexo_core.so vistrel vistrel-edit vistrel-inspect vistrel-render"
[ "$(ls "$private" | sort | tr '\n' ' ' | sed 's/ $//')" = "$expected_private" ] ||
  fail "lib/vistrel holds: $(ls "$private" | tr '\n' ' '), expected: $expected_private"
for program in vistrel vistrel-inspect vistrel-render vistrel-edit; do
  [ "$(readlink "$root/usr/bin/$program")" = "../lib/vistrel/$program" ] || fail "bin/$program is not a relative link"
done
for folder in Resources Images; do
  [ "$(readlink "$private/$folder")" = "../../share/vistrel/$folder" ] || fail "lib/vistrel/$folder is not a relative link"
done
for file in share/vistrel/Resources/sample_01.htm share/vistrel/Resources/sample_01_tiles.bmp \
            share/vistrel/Images/Norvane_X3D_Explorer.ico share/applications/org.vistrel.Vistrel.desktop \
            share/metainfo/org.vistrel.Vistrel.metainfo.xml share/icons/hicolor/scalable/apps/vistrel.svg \
            share/man/man1/vistrel.1.gz share/man/man1/vistrel-inspect.1.gz share/man/man1/vistrel-render.1.gz share/man/man1/vistrel-edit.1.gz \
            share/doc/vistrel/copyright share/doc/vistrel/changelog.gz share/doc/vistrel/CHANGELOG.md.gz; do
  [ -f "$root/usr/$file" ] || fail "missing $file"
done
for size in 16 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/vistrel.png"
  file -b "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon $icon: $(file -b "$icon")"
done
[ -e "$private/Resources/sample_01.htm" ] || fail "the start page is not reachable beside the programs"
# Nothing of the tests, benchmarks or build-time tools.
leftovers="$(cd "$root" && find . \( -name '*test*' -o -name '*bench*' -o -name '*icon_compiler*' \
                               -o -name '*close_window*' -o -name '*.a' \) -print)"
[ -z "$leftovers" ] || fail "installed but not meant to be: $leftovers"

# RUNPATH: exactly $ORIGIN, and no trace of the build folder.
for binary in vistrel vistrel-inspect vistrel-render vistrel-edit libwexo.so libwexo_core.so; do
  runpath="$(readelf -d "$private/$binary" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')"
  rpath="$(readelf -d "$private/$binary" | sed -n 's/.*(RPATH).*\[\(.*\)\]/\1/p')"
  [ "$runpath" = '$ORIGIN' ] || fail "$binary has RUNPATH '$runpath', expected \$ORIGIN"
  [ -z "$rpath" ] || fail "$binary has RPATH '$rpath'"
  if strings "$private/$binary" | grep -qF "$build/bin"; then fail "$binary names the build folder"; fi
done

# The installed programs resolve wexo from the install, with nothing pointing elsewhere.
# (ldd on the real files: run through the links, the loader takes $ORIGIN from the
# resolved executable, but ldd would take it from the link's folder.)
scrubbed=(env -i PATH=/usr/bin:/bin HOME="$scratch" LANG=C.UTF-8)
"${scrubbed[@]}" ldd "$private/vistrel-inspect" | grep -q "libwexo_core.so => $private/libwexo_core.so" ||
  fail "the installed vistrel-inspect does not load the installed libwexo_core.so"
"${scrubbed[@]}" ldd "$private/vistrel" | grep -q "libwexo.so => $private/libwexo.so" ||
  fail "the installed vistrel does not load the installed libwexo.so"

# Same results from the installed tools as from the build folder's.
set +e
"${scrubbed[@]}" "$build/bin/vistrel-inspect" >"$scratch/inspect.build" 2>&1
built_status=$?
"${scrubbed[@]}" "$root/usr/bin/vistrel-inspect" >"$scratch/inspect.installed" 2>&1
installed_status=$?
"${scrubbed[@]}" "$build/bin/vistrel-render" "$build/bin/Resources/sample_01.htm" "$scratch/build.png" 160 120 \
  >"$scratch/render.build" 2>&1
built_render=$?
"${scrubbed[@]}" "$root/usr/bin/vistrel-render" "$private/Resources/sample_01.htm" "$scratch/installed.png" 160 120 \
  >"$scratch/render.installed" 2>&1
installed_render=$?
set -e
[ "$built_status" = 0 ] && [ "$installed_status" = 0 ] ||
  fail "vistrel-inspect exit status: build $built_status, installed $installed_status"
# The page's path names the executable's folder; the rest must match byte for byte.
sed "s|$build/bin/|<programs>/|g" "$scratch/inspect.build" >"$scratch/inspect.build.txt"
sed "s|$private/|<programs>/|g" "$scratch/inspect.installed" >"$scratch/inspect.installed.txt"
grep -q "^Page: <programs>/Resources/sample_01.htm" "$scratch/inspect.installed.txt" ||
  fail "the installed vistrel-inspect did not read the start page beside itself"
cmp -s "$scratch/inspect.build.txt" "$scratch/inspect.installed.txt" ||
  fail "vistrel-inspect prints differently when installed: $(diff "$scratch/inspect.build.txt" "$scratch/inspect.installed.txt" | head -5)"
[ "$built_render" = 0 ] && [ "$installed_render" = 0 ] ||
  fail "vistrel-render exit status: build $built_render, installed $installed_render: $(cat "$scratch/render.installed")"
cmp -s "$scratch/build.png" "$scratch/installed.png" || fail "vistrel-render draws differently when installed"

if [ "$failures" -gt 0 ]; then exit 1; fi
rm -rf "$scratch"
echo "installed tree checked"
