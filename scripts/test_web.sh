#!/usr/bin/env bash
# Builds the game for the browser (scripts/web.sh; the libraries only the first time) and runs the browser
# tests (tests/web/) in Debian's headless Chromium. Screenshots of the menu, the garage and a level go to
# build-web/shots/. Extra arguments go to the test runner (a test name, say).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${GAME_WEB_BUILD_DIR:-$root/build-web}"

"$root/scripts/install_packages.sh" chromium chromium-driver python3-selenium
"$root/scripts/web.sh"
# Debian's selenium is installed for Debian's own python3.
exec /usr/bin/python3 "$root/tests/web/web_test.py" --site "$out/site" --shots "$out/shots" "$@"
