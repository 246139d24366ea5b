#!/usr/bin/env bash
# Frame times of the browser build beside the desktop build on the same cores and renderer: Chromium in a
# window on an X server of its own, drawing through ANGLE on the machine's OpenGL (Mesa's llvmpipe), and the
# desktop game in a window on the same server, with the same cores and rasterizer threads for both (the whole
# browser, its GPU process included, is pinned to the game's cores). The runs take turns (desktop, browser,
# the browser unpaced, again), so a machine whose load drifts treats them alike. Prints p50 and p99 of the
# menu and of level 10 with the autopilot as min / median / max of the runs, and the browser's medians over
# the desktop's.
#
# The desktop's timed runs draw as fast as they can (no vsync). The browser's page frames follow its own
# 60 Hz clock, so they come in whole sixtieths of a second; "browser-unpaced" asks Chromium for frames as
# fast as it can draw them (--disable-gpu-vsync --disable-frame-rate-limit), as the desktop's timed runs draw.
#
#   scripts/web_frames.sh BUILD_DIR [WEB_SITE_DIR]     (default site: build-web/site)
#   GAME_CORES=10,11 XVFB_CORES=14 BENCH_DISPLAY=:95 RUNS=3 FRAMES=900 SECONDS_RECORDED=15 scripts/web_frames.sh build
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build=${1:?usage: $0 BUILD_DIR [WEB_SITE_DIR]}
site=${2:-$root/build-web/site}
game_cores=${GAME_CORES:-0,1}
xvfb_cores=${XVFB_CORES:-4}
display=${BENCH_DISPLAY:-:97}
runs=${RUNS:-3}
frames=${FRAMES:-900}
seconds=${SECONDS_RECORDED:-15}
data=$(mktemp -d)
kinds=(desktop browser browser-unpaced)

taskset -c "$xvfb_cores" Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$data"' EXIT
sleep 1
export DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2

stats() {  # min / median / max of the numbers on stdin
    sort -g | awk '{v[NR]=$1} END {printf "%6.2f / %6.2f / %6.2f", v[1], v[int((NR+1)/2)], v[NR]}'
}
median() {
    sort -g | awk '{v[NR]=$1} END {printf "%.3f", v[int((NR+1)/2)]}'
}
field() {  # field NAME JSON
    python3 -c 'import json,sys; print(json.loads(sys.argv[2])[sys.argv[1]])' "$1" "$2"
}

# One run of a scene ("menu" or "levelN") in one kind of build; prints "p50 p99".
run() {
    local kind=$1 scene=$2 out args=()
    if [ "$kind" = desktop ]; then
        case "$scene" in
            menu) args=(--scene Splash) ;;
            level*) args=(--level "${scene#level}" --autopilot) ;;
        esac
        rm -rf "${data:?}"/*
        out=$(taskset -c "$game_cores" "$build/app/drift_garage" --data-dir "$data" "${args[@]}" --size 1280x720 \
            --bench-frames "$frames" 2>&1)
        echo "$(sed -n 's/.*p50 \([0-9.]*\) ms.*/\1/p' <<<"$out" | head -1) $(sed -n 's/.*p99 \([0-9.]*\) ms.*/\1/p' <<<"$out" | head -1)"
        return
    fi
    [ "$kind" = browser-unpaced ] && args=(--flag=--disable-gpu-vsync --flag=--disable-frame-rate-limit)
    out=$(taskset -c "$game_cores" /usr/bin/python3 "$root/tests/web/frame_times.py" --site "$site" --renderer mesa \
        --scene "$scene" --seconds "$seconds" --json "${args[@]}" 2>/dev/null | tail -1)
    echo "$(field frame_p50 "$out") $(field frame_p99 "$out")"
    echo "  $kind $scene: $(field gpu "$out") | $(field quality "$out") | console errors: $(field errors "$out")" >&2
}

declare -A p50 p99
for scene in menu level10; do
    for ((i = 1; i <= runs; ++i)); do
        for kind in "${kinds[@]}"; do
            read -r a b <<<"$(run "$kind" "$scene")"
            p50[$kind.$scene]+="$a "
            p99[$kind.$scene]+="$b "
            echo "run $i $scene $kind: p50 $a ms, p99 $b ms" >&2
        done
    done
done

printf "%-8s %-16s %-26s %-26s\n" scene build "p50 ms (min/med/max)" "p99 ms (min/med/max)"
for scene in menu level10; do
    for kind in "${kinds[@]}"; do
        printf "%-8s %-16s %-26s %-26s\n" "$scene" "$kind" "$(tr ' ' '\n' <<<"${p50[$kind.$scene]}" | grep . | stats)" \
            "$(tr ' ' '\n' <<<"${p99[$kind.$scene]}" | grep . | stats)"
    done
    d50=$(tr ' ' '\n' <<<"${p50[desktop.$scene]}" | grep . | median)
    d99=$(tr ' ' '\n' <<<"${p99[desktop.$scene]}" | grep . | median)
    for kind in browser browser-unpaced; do
        b50=$(tr ' ' '\n' <<<"${p50[$kind.$scene]}" | grep . | median)
        b99=$(tr ' ' '\n' <<<"${p99[$kind.$scene]}" | grep . | median)
        awk -v s="$scene" -v k="$kind" -v a="$b50" -v b="$d50" -v c="$b99" -v d="$d99" \
            'BEGIN {printf "%-8s %s / desktop (medians): p50 %.2fx, p99 %.2fx\n", s, k, a / b, c / d}'
    done
done
