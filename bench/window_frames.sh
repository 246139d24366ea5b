#!/usr/bin/env bash
# Frame-time percentiles of the game in a window, as a low-end device: the game on two cores, Mesa's
# software renderer on two threads, 1280x720, the display server on another core. Several runs per
# scene; prints p50, p99 and the time to the first frame as min / median / max. Given more than one
# build, their runs take turns, so a machine whose load drifts treats them alike.
#
# A reference measured in the same run: `glmark2 -b shadow` (Debian's glmark2-x11) on the same cores,
# renderer and size, once before the game's scenes and once after; each scene's p50 and p99 are also
# printed as a multiple of that reference frame (the median of its runs), so figures taken on two
# machines compare. REFERENCE=0 skips it. SIZE sets the game's window and the display (the reference
# stays at 1280x720, so figures at two sizes share one yardstick).
#
#   bench/window_frames.sh BUILD_DIR [BUILD_DIR...] [-- SCENE...]   (default: Splash Loading Sandbox Benchmark)
#   GAME_CORES=0,1 XVFB_CORES=4 FRAMES=600 RUNS=3 SIZE=1920x1080 EXTRA="--quality low" bench/window_frames.sh build
set -euo pipefail

builds=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    builds+=("$1")
    shift
done
[ $# -gt 0 ] && shift
scenes=("$@")
[ ${#builds[@]} -eq 0 ] && { echo "usage: $0 BUILD_DIR [BUILD_DIR...] [-- SCENE...]" >&2; exit 2; }
[ ${#scenes[@]} -eq 0 ] && scenes=(Splash Loading Sandbox Benchmark)
game_cores=${GAME_CORES:-0,1}
xvfb_cores=${XVFB_CORES:-4}
frames=${FRAMES:-600}
runs=${RUNS:-3}
size=${SIZE:-1280x720}
display=${BENCH_DISPLAY:-:97}
data=$(mktemp -d)

taskset -c "$xvfb_cores" Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$data"' EXIT
sleep 1

stats() {  # min / median / max of the numbers on stdin
    sort -g | awk '{v[NR]=$1} END {printf "%6.2f / %6.2f / %6.2f", v[1], v[int((NR+1)/2)], v[NR]}'
}
median() {  # the median of the numbers on stdin (of an even count, the mean of the middle two)
    sort -g | awk '{v[NR]=$1} END {if (NR) printf "%.3f", (v[int((NR+1)/2)] + v[int(NR/2)+1]) / 2}'
}
multiples() {  # min / median / max of the numbers on stdin, each over the reference frame
    sort -g | awk -v r="$1" '{v[NR]=$1/r} END {printf "%5.2fx / %5.2fx / %5.2fx", v[1], v[int((NR+1)/2)], v[NR]}'
}

reference_times=""
reference() {  # one glmark2 shadow run on the game's cores; its frame time in ms joins the reference
    local out ms
    out=$(DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 taskset -c "$game_cores" \
        glmark2 -b shadow --size 1280x720 2>&1) || true
    ms=$(sed -n 's/.*FrameTime: *\([0-9.]*\) ms.*/\1/p' <<<"$out" | head -1)
    if [ -z "$ms" ]; then
        echo "glmark2 gave no frame time (is glmark2-x11 installed?):" >&2
        tail -3 <<<"$out" >&2
        return
    fi
    echo "reference ($1): glmark2 -b shadow frame $ms ms"
    reference_times+="$ms "
}
use_reference=${REFERENCE:-1}
if [ "$use_reference" != 0 ] && ! command -v glmark2 >/dev/null; then
    echo "no glmark2 (Debian's glmark2-x11): figures without a reference" >&2
    use_reference=0
fi
[ "$use_reference" != 0 ] && reference before

rows=()
for scene in "${scenes[@]}"; do
    declare -A p50=() p99=() first=()
    for ((i = 0; i < runs; ++i)); do
        for b in "${builds[@]}"; do
            rm -rf "${data:?}"/*
            out=$(DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 taskset -c "$game_cores" \
                "$b/app/drift_garage" --data-dir "$data" --scene "$scene" --size "$size" \
                --bench-frames "$frames" ${EXTRA:-} 2>&1)
            p50[$b]+="$(sed -n 's/.*p50 \([0-9.]*\) ms.*/\1/p' <<<"$out") "
            p99[$b]+="$(sed -n 's/.*p99 \([0-9.]*\) ms.*/\1/p' <<<"$out") "
            f=$(sed -n 's/.*first frame \([0-9.]*\) s.*/\1/p' <<<"$out")
            first[$b]+="${f:-0} "
        done
    done
    for b in "${builds[@]}"; do
        rows+=("$scene|$(basename "$(dirname "$b/x")")|${p50[$b]}|${p99[$b]}|${first[$b]}")
    done
    unset p50 p99 first
done
[ "$use_reference" != 0 ] && reference after
ref=$(tr ' ' '\n' <<<"$reference_times" | grep . | median || true)

printf "%-12s %-28s %-26s %-26s %s\n" scene build "p50 ms (min/med/max)" "p99 ms (min/med/max)" \
    "first frame s (min/med/max)"
for row in "${rows[@]}"; do
    IFS='|' read -r scene build p50s p99s firsts <<<"$row"
    printf "%-12s %-28s %-26s %-26s %s\n" "$scene" "$build" \
        "$(tr ' ' '\n' <<<"$p50s" | grep . | stats)" "$(tr ' ' '\n' <<<"$p99s" | grep . | stats)" \
        "$(tr ' ' '\n' <<<"$firsts" | grep . | stats)"
done
if [ -n "$ref" ]; then
    echo
    echo "as multiples of the reference frame ($ref ms, the median of: $reference_times)"
    printf "%-12s %-28s %-30s %s\n" scene build "p50 / reference (min/med/max)" "p99 / reference (min/med/max)"
    for row in "${rows[@]}"; do
        IFS='|' read -r scene build p50s p99s firsts <<<"$row"
        printf "%-12s %-28s %-30s %s\n" "$scene" "$build" \
            "$(tr ' ' '\n' <<<"$p50s" | grep . | multiples "$ref")" \
            "$(tr ' ' '\n' <<<"$p99s" | grep . | multiples "$ref")"
    done
fi
