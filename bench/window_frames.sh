#!/usr/bin/env bash
# Frame-time percentiles of the game in a window, as a low-end device: the game on two cores, Mesa's
# software renderer on two threads, 1280x720, the display server on other cores. Three runs per
# scene; prints p50/p99 and the time to the first frame as min / median / max.
#
#   bench/window_frames.sh BUILD_DIR [SCENE...]      (default scenes: Splash Loading Sandbox Benchmark)
#   GAME_CORES=0,1 XVFB_CORES=4 FRAMES=600 RUNS=3 EXTRA="--quality low" bench/window_frames.sh build
set -euo pipefail

build=${1:?build folder}
shift || true
scenes=("$@")
[ ${#scenes[@]} -eq 0 ] && scenes=(Splash Loading Sandbox Benchmark)
game_cores=${GAME_CORES:-0,1}
xvfb_cores=${XVFB_CORES:-4}
frames=${FRAMES:-600}
runs=${RUNS:-3}
display=${BENCH_DISPLAY:-:97}
data=$(mktemp -d)

taskset -c "$xvfb_cores" Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$data"' EXIT
sleep 1

stats() {  # min / median / max of the numbers on stdin
    sort -g | awk '{v[NR]=$1} END {printf "%6.2f / %6.2f / %6.2f", v[1], v[int((NR+1)/2)], v[NR]}'
}

printf "%-16s %-26s %-26s %s\n" scene "p50 ms (min/med/max)" "p99 ms (min/med/max)" "first frame s (min/med/max)"
for scene in "${scenes[@]}"; do
    p50=() p99=() first=()
    for ((i = 0; i < runs; ++i)); do
        out=$(DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 taskset -c "$game_cores" \
            "$build/app/drift_garage" --data-dir "$data" --scene "$scene" --size 1280x720 \
            --bench-frames "$frames" ${EXTRA:-} 2>&1)
        p50+=("$(sed -n 's/.*p50 \([0-9.]*\) ms.*/\1/p' <<<"$out")")
        p99+=("$(sed -n 's/.*p99 \([0-9.]*\) ms.*/\1/p' <<<"$out")")
        f=$(sed -n 's/.*first frame \([0-9.]*\) s.*/\1/p' <<<"$out")
        first+=("${f:-0}")
    done
    printf "%-16s %-26s %-26s %s\n" "$scene" "$(printf '%s\n' "${p50[@]}" | stats)" \
        "$(printf '%s\n' "${p99[@]}" | stats)" "$(printf '%s\n' "${first[@]}" | stats)"
done
