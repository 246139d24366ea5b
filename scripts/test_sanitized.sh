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
# Mesa's software renderer writes the shaders it compiles to its disk cache on a thread of its own; the
# leak checker stops every thread at a test's exit to look at it, and a cache write still under way
# then crashed the checker ("Tracer caught signal 11"), failing a test that had passed. The sanitized
# run has no use for the cache.
export MESA_SHADER_CACHE_DISABLE=true
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
