#!/usr/bin/env bash
# Builds the game's Debian package, build/drift-garage_<version>_<arch>.deb, from an optimised build
# in GAME_PACKAGE_BUILD_DIR (default build-package/, the game alone), and prints its name and size.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${GAME_PACKAGE_BUILD_DIR:-$root/build-package}")"
out="$(realpath -m "${GAME_PACKAGE_OUT_DIR:-$root/build}")"

if [[ -z "${GAME_SKIP_PACKAGES:-}" ]] && command -v apt-get >/dev/null; then
  # dpkg-shlibdeps (dpkg-dev) reads the run-time dependencies off the binary; file tells it what to read.
  "$root/scripts/install_packages.sh" dpkg-dev file
fi
GAME_SETUP_NO_BUILD=1 "$root/scripts/setup.sh" play
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DGAME_BUILD_BENCHMARKS=OFF
fi
cmake --build "$build" --parallel "${GAME_JOBS:-$(nproc)}" --target drift_garage
(cd "$build" && cpack -G DEB -B "$build/cpack" >/dev/null)
mkdir -p "$out"
deb="$(ls -t "$build"/cpack/drift-garage_*.deb | head -1)"
cp "$deb" "$out/"
deb="$out/$(basename "$deb")"
echo "$deb: $(du -k "$deb" | cut -f1) KiB"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends Installed-Size
