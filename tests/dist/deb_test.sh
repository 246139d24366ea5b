#!/usr/bin/env bash
# The Debian package in a fresh Debian 12 root: apt installs it with its dependencies, the installed
# /usr/bin/drift-garage drives level 1 on the autopilot, headless, and finishes it, and removing the
# package leaves none of its files. The minimal root is made once by debootstrap from the machine's
# own Debian mirror and kept in build/deb-test/; each run unpacks a fresh copy, which is deleted
# after. Needs root (chroot). Usage: tests/dist/deb_test.sh [PACKAGE.deb] (default: scripts/package.sh
# from build/)
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="${GAME_DEB_TEST_DIR:-$repo/build/deb-test}"
fail() { echo "deb_test: $*" >&2; exit 1; }
[[ $(id -u) -eq 0 ]] || fail "needs root, for chroot"
command -v debootstrap >/dev/null || fail "debootstrap is missing (scripts/test.sh installs it)"

deb="${1:-}"
if [[ -z "$deb" ]]; then
  # From the build scripts/test.sh made, so CI builds nothing twice.
  deb="$(GAME_PACKAGE_BUILD_DIR="${GAME_PACKAGE_BUILD_DIR:-$repo/build}" "$repo/scripts/package.sh" | grep -o '^/.*\.deb')"
fi
[[ -f "$deb" ]] || fail "no package at '$deb'"
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"

# The machine's own mirror, as apt here is set up.
mirror="$(grep -h -m1 -oE '^URIs: *http[^ ]+' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1 | sed 's/^URIs: *//')"
mirror="${mirror:-http://deb.debian.org/debian}"
mkdir -p "$work"
base="$work/bookworm-minbase.tar"
if [[ ! -f "$base" ]]; then
  echo "making the Debian 12 root once (debootstrap from $mirror)"
  tmp="$(mktemp -d "$work/debootstrap.XXXX")"
  debootstrap --variant=minbase bookworm "$tmp" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log" >&2; rm -rf "$tmp"; fail "debootstrap failed"; }
  tar -C "$tmp" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf "$tmp"
fi

root="$(mktemp -d "$work/root.XXXX")"
archives="$work/apt-archives"
mkdir -p "$archives/partial"
cleanup() {
  for m in "$root/var/cache/apt/archives" "$root/proc"; do
    if mountpoint -q "$m"; then umount "$m"; fi
  done
  # Nothing may still be mounted under the root before it is deleted.
  if grep -q " $root/" /proc/mounts; then
    echo "deb_test: $root still has mounts; left in place" >&2
  else
    rm -rf "$root"
  fi
}
trap cleanup EXIT
tar -C "$root" -xf "$base"
mount -t proc proc "$root/proc"
# Downloaded packages are kept between runs.
mount --bind "$archives" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
echo "deb $mirror bookworm main" >"$root/etc/apt/sources.list"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

in_root apt-get update -q >"$work/apt-update.log" 2>&1 || { tail "$work/apt-update.log" >&2; fail "apt-get update failed"; }
echo "installing $(basename "$deb") and its dependencies"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")" \
  >"$work/apt-install.log" 2>&1 || { tail -20 "$work/apt-install.log" >&2; fail "the package did not install"; }
in_root dpkg-query -W -f='installed: ${Package} ${Version}, ${Installed-Size} KiB installed\n' drift-garage
in_root test -x /usr/bin/drift-garage || fail "no /usr/bin/drift-garage"

echo "running: drift-garage --headless --level 1 --autopilot"
# GAME_DEB_TEST_DATA_ENV=1 points the game at its installed data through the environment overrides,
# for a game built before it found its data folder from its own path; CI runs without it.
data_env=()
if [[ -n "${GAME_DEB_TEST_DATA_ENV:-}" ]]; then
  data_env=(DRIFT_GARAGE_SHARE_DIR=/usr/share/drift-garage DRIFT_GARAGE_COURSE_DIR=/usr/share/drift-garage/courses
    DRIFT_GARAGE_CAR_DIR=/usr/share/drift-garage/cars)
fi
set +e
# The level takes well under a second headless; a game that cannot find its courses would run on.
out="$(in_root env "${data_env[@]}" timeout 120 /usr/bin/drift-garage --headless --level 1 --autopilot \
  --data-dir /tmp/save 2>&1)"
status=$?
set -e
echo "$out" | tail -3
((status == 0)) || fail "the installed game exited with $status"
grep -q "^Autopilot: level 1 complete" <<<"$out" || fail "the installed game did not finish level 1"

files="$(in_root dpkg-query -L drift-garage | grep -E '^/usr/(bin|share)/' || true)"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q drift-garage >"$work/apt-remove.log" 2>&1 ||
  { tail "$work/apt-remove.log" >&2; fail "the package did not remove"; }
left=0
while IFS= read -r f; do
  [[ -z "$f" ]] && continue
  if [[ -f "$root$f" || -L "$root$f" ]]; then echo "left behind: $f" >&2; left=1; fi
done <<<"$files"
[[ ! -e "$root/usr/share/drift-garage" ]] || { echo "left behind: /usr/share/drift-garage" >&2; left=1; }
((left == 0)) || fail "removing the package left files"
if in_root dpkg-query -W drift-garage >/dev/null 2>&1; then
  [[ "$(in_root dpkg-query -W -f='${Status}' drift-garage)" == "unknown ok not-installed" ]] || fail "dpkg still lists the package"
fi
echo "removed cleanly"
echo "deb_test: passed"
