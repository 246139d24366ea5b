#!/usr/bin/env bash
# Fuzzes the course reader, the screen reader and the icon reader with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer: installs clang and libFuzzer (Debian's clang and libclang-rt-dev) if missing,
# builds fuzz/ with clang in its own folder and runs each target from its shipped files (the ten courses;
# the screens and the palette; the icon file) and what earlier runs found, one after the other.
#
# Usage: scripts/fuzz.sh [--seconds S | --runs N] [-- LIBFUZZER_FLAG...]
#   --seconds S   stop after S seconds in all, shared evenly by the three readers (default 60)
#   --runs N      stop after N inputs to each reader instead
# The folder is GAME_FUZZ_BUILD_DIR (default build-fuzz); the corpus grows in its corpus/ and a crash, a
# hang (an input over 10 s) or a sanitizer report is kept in its findings/ and fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${GAME_FUZZ_BUILD_DIR:-$root/build-fuzz}"

seconds=60 runs=""
usage() { sed -n '6,8p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2; exit 2; }
whole_number() { [[ "$2" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: $1 needs a whole number above 0, not '$2'" >&2; exit 2; }; }
while (($#)); do
  case "$1" in
  --seconds) whole_number "$1" "${2:-}" && seconds="$2" runs="" && shift 2 ;;
  --runs) whole_number "$1" "${2:-}" && runs="$2" && shift 2 ;;
  --) shift && break ;;
  -h | --help) usage ;;
  *) echo "fuzz.sh: unknown option '$1'" >&2 && usage ;;
  esac
done

# What configuring the game's tree needs, then the fuzzing compiler.
"$root/scripts/setup.sh"
"$root/scripts/install_packages.sh" clang libclang-rt-dev

if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
fi
cmake --build "$build" --parallel "$(nproc)" --target course_reader_fuzz screen_reader_fuzz icon_file_fuzz

findings="$build/findings"
mkdir -p "$findings"
if [[ -n "$runs" ]]; then limit=(-runs="$runs"); else limit=(-max_total_time="$(((seconds + 2) / 3))"); fi
# fuzz TARGET SEEDS [LIBFUZZER_FLAG...]: new inputs go into the target's corpus folder; the shipped files
# are read as seeds and never written. The fuzzer's running account goes to fuzz-TARGET.log (and to a
# terminal, if there is one).
fuzz() {
  local target="$1" seeds="$2"
  shift 2
  local corpus="$build/corpus/$target" log="$build/fuzz-$target.log"
  mkdir -p "$corpus"
  run() {
    "$build/${target}_fuzz" "${limit[@]}" -timeout=10 -max_len=32768 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$@" "$corpus" "$seeds" 2>&1
  }
  set +e
  if [[ -t 1 ]]; then run "$@" | tee "$log"; else run "$@" >"$log"; fi
  local status=${PIPESTATUS[0]}
  set -e
  if ((status != 0)); then
    [[ -t 1 ]] || tail -n 60 "$log"
    echo "fuzz.sh: the ${target/_/ } failed on an input kept in $findings/ (replay: $build/${target}_fuzz FILE);" \
      "the whole account is in $log" >&2
    exit "$status"
  fi
  grep -E '^(#[0-9]+[[:space:]]+DONE |Done |stat::)' "$log" || true
  echo "fuzz.sh: ${target/_/ }: no crash, hang or sanitizer report; the corpus holds" \
    "$(find "$corpus" -type f | wc -l) inputs ($(du -sk "$corpus" | cut -f1) KB) in $corpus"
}
fuzz course_reader "$root/content/courses/data" "$@"
fuzz screen_reader "$root/content/screens/data" "$@"
fuzz icon_file "$root/content/pictures/data" "$@"
