#!/usr/bin/env bash
# Installs what is missing on Debian 12, then configures and builds. Two weights:
#   scripts/setup.sh play   what building and running the game needs; builds only the game
#   scripts/setup.sh        (or "test") everything: the tests, benchmarks and packaging checks too,
#                           built with warnings as errors, as CI builds
# Safe to run again: nothing is installed twice and the build is incremental. Without apt-get (or
# with GAME_SKIP_PACKAGES=1) nothing is installed: the libraries must be there already, and cmake
# names any that is not. GAME_SETUP_NO_BUILD=1 installs and builds nothing more; GAME_JOBS sets the
# number of build jobs (default: one a core).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${GAME_BUILD_DIR:-$root/build}"
weight="${1:-test}"
case "$weight" in
play | test) ;;
*) echo "setup.sh: unknown weight '$weight' (play or test)" >&2 && exit 2 ;;
esac

# Building the game, and what it needs to run: the libraries, the typeface and an OpenGL driver.
play_packages=(
  g++ cmake ninja-build pkg-config
  libsqlite3-dev libbullet-dev
  libtomlplusplus-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev zlib1g-dev libopenal-dev
  fonts-dejavu-core
  libgl1 libegl1 libgl1-mesa-dri
)
# The tests and benchmarks, a display for the tests that draw, the desktop-file and metainfo
# validators, the clipboard reader, and what the Debian package and its test in a fresh root need.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xclip
  desktop-file-utils appstream
  dpkg-dev file debootstrap
  # The frame benchmark's reference (bench/window_frames.sh runs glmark2 -b shadow beside the game).
  glmark2-x11
)

packages=("${play_packages[@]}")
[[ "$weight" == test ]] && packages+=("${test_packages[@]}")

if [[ -n "${GAME_SKIP_PACKAGES:-}" ]] || ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
  echo "setup.sh: not installing packages (no apt-get here, or GAME_SKIP_PACKAGES is set); using what is installed"
else
  "$root/scripts/install_packages.sh" "${packages[@]}"
fi

# Only the packages (scripts/package.sh builds in a folder of its own).
[[ -n "${GAME_SETUP_NO_BUILD:-}" ]] && exit 0

if [[ "$weight" == play ]]; then
  # A new build folder for playing has no tests or benchmarks; one made for the tests keeps them,
  # and only the game is built either way.
  if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
      -DGAME_BUILD_BENCHMARKS=OFF
  fi
  cmake --build "$build" --parallel "${GAME_JOBS:-$(nproc)}" --target drift_garage
else
  # Asked for every time, so a folder first made for playing gains the tests.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DGAME_BUILD_BENCHMARKS=ON -DGAME_WERROR=ON
  cmake --build "$build" --parallel "${GAME_JOBS:-$(nproc)}"
fi
