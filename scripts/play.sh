#!/usr/bin/env bash
# Sets everything up, builds, and starts the game. Extra arguments go to the game (see --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
exec "${GAME_BUILD_DIR:-$root/build}/app/drift_garage" "$@"
