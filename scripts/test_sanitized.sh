#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer in its
# own folder and runs every test there; any sanitizer report fails the run. Extra arguments go to
# ctest. The folder is GAME_SANITIZE_BUILD_DIR (default build-sanitize).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${GAME_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
"$root/scripts/setup.sh"
if [[ ! -f "$build/build.ninja" ]]; then
  # Unoptimised keeps the build short on a small machine; the tests still run well within their time.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_BUILD_BENCHMARKS=OFF \
    -DGAME_WERROR=ON
fi
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
