#!/usr/bin/env bash
# Installs the given Debian 12 packages that are not installed yet (apt-get, with sudo when not root),
# waiting for another package install to let go of the package lock. Usage: scripts/install_packages.sh PACKAGE...
set -euo pipefail

missing=()
for p in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
((${#missing[@]})) || exit 0

# Another package install (an update in the background, say) holds the package lock for a while: wait for
# it, up to five minutes, and say so, instead of failing at once.
lock_wait_seconds="${GAME_SETUP_LOCK_WAIT:-300}"
apt_log="$(mktemp)"
trap 'rm -f "$apt_log"' EXIT
apt_get() {
  local deadline=$((SECONDS + lock_wait_seconds)) told=0 status lock_timeout=0
  while :; do
    set +e
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_timeout" "$@" 2>&1 |
      tee "$apt_log"
    status=${PIPESTATUS[0]}
    set -e
    ((status == 0)) && return 0
    grep -qE "Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock" "$apt_log" || return "$status"
    if ((SECONDS >= deadline)); then
      echo "Another package install still holds the package lock after ${lock_wait_seconds} s;" \
        "run this again once it has finished." >&2
      return "$status"
    fi
    if ((told == 0)); then
      echo "Another package install holds the package lock; waiting for it to finish" \
        "(up to ${lock_wait_seconds} s)..." >&2
      told=1
      # From now on apt waits a little for the lock itself (and says so) before each new try.
      lock_timeout=5
    fi
    sleep 1
  done
}

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
