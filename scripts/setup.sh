#!/usr/bin/env bash
# Installs what the game needs on Debian 12 (only what is missing), then configures and builds.
# Safe to run again: nothing is installed twice and the build is incremental.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${GAME_BUILD_DIR:-$root/build}"

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libbullet-dev
  libtomlplusplus-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev zlib1g-dev libopenal-dev
  fonts-dejavu-core
  xvfb xauth libgl1 libegl1 libgl1-mesa-dri
)
# The frame benchmark's reference (bench/window_frames.sh runs glmark2 -b shadow beside the game).
packages+=(glmark2-x11)

"$root/scripts/install_packages.sh" "${packages[@]}"

if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel "$(nproc)"
