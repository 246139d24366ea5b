#!/usr/bin/env bash
# Installs what the game needs, builds only the game, and starts it. Extra arguments go to the game
# (see --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" play
exec "${GAME_BUILD_DIR:-$root/build}/app/drift_garage" "$@"
