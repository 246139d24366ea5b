#!/usr/bin/env bash
# Sets everything up, builds, checks the layering and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${GAME_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/check_layers.sh"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
