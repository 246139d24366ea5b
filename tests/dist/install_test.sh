#!/usr/bin/env bash
# `cmake --install` into a fresh prefix puts the game, its data, the menu entry, the icon at every
# size, the metainfo, the manual page and the licence files in their usual places, and the desktop's
# own validators accept the menu entry and the metainfo. Usage: install_test.sh BUILD_DIR APP_ID
set -euo pipefail
build="$1" id="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli file; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/test.sh installs it)"
done

cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$prefix" && find . -type f | sort)

expect=(bin/drift-garage share/applications/$id.desktop share/metainfo/$id.metainfo.xml
  share/man/man6/drift-garage.6 share/doc/drift-garage/LICENSE share/doc/drift-garage/THIRD_PARTY
  share/drift-garage/courses/level_01.toml share/drift-garage/courses/level_10.toml
  share/drift-garage/cars/car_1.toml share/drift-garage/cars/shop.toml share/drift-garage/pictures/icons.toml
  share/drift-garage/screens/palette.toml share/drift-garage/screens/menu.toml share/drift-garage/screens/level.toml
  share/drift-garage/screens/ad.toml)
for f in "${expect[@]}"; do [[ -f "$prefix/$f" ]] || fail "not installed: $f"; done
[[ -x "$prefix/bin/drift-garage" ]] || fail "bin/drift-garage is not executable"

for size in 16 22 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [[ -f "$icon" ]] || fail "no ${size}px icon"
  file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "not a ${size}px RGBA PNG: $(file "$icon")"
done

echo "desktop-file-validate:"
desktop-file-validate "$prefix/share/applications/$id.desktop"
grep -q "^Exec=drift-garage$" "$prefix/share/applications/$id.desktop" || fail "the menu entry does not start drift-garage"
grep -q "^Icon=$id$" "$prefix/share/applications/$id.desktop" || fail "the menu entry names another icon"
echo "appstreamcli validate:"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml"
grep -q "<screenshot" "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo lists no screenshots"

# The manual page lists every option the game's --help does, and man reads it without a warning.
help="$("$prefix/bin/drift-garage" --help)"
for flag in $(grep -oE '^  --[a-z-]+' <<<"$help"); do
  grep -qF -- "\\fB${flag//-/\\-}\\fR" "$prefix/share/man/man6/drift-garage.6" || fail "the manual page lacks $flag"
done
if command -v man >/dev/null; then
  warnings="$(MANWIDTH=100 man --warnings -l "$prefix/share/man/man6/drift-garage.6" 2>&1 >/dev/null || true)"
  [[ -z "$warnings" ]] || fail "man warns: $warnings"
fi

version="$("$prefix/bin/drift-garage" --version)"
[[ "$version" =~ ^"Drift Garage "[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
echo "installed game: $version"
echo "install_test: passed"
