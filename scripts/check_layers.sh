#!/usr/bin/env bash
# Fails on an include that goes against the layering: app -> content -> game -> platform (the fuzz
# targets in fuzz/ stand beside app, without the drivers), the platform's parts each on the engine,
# SDL, OpenGL and OpenAL only in the drivers, Bullet only in physics.
# Usage: scripts/check_layers.sh [TREE] (default: this repository).
set -euo pipefail

root="$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)"
cd "$root"

errors=0

# Where a folder sits in the layering: the part of the tree its files belong to.
part_of() {
    local p="$1"
    p="${p#tests/}"
    case "$p" in
    platform/engine/physics/*) echo physics ;;
    platform/engine/*) echo engine ;;
    platform/drivers/*/*) local d="${p#platform/drivers/}" && echo "driver:${d%%/*}" ;;
    platform/vehicle/*) echo vehicle ;;
    platform/*/*) local d="${p#platform/}" && echo "platform:${d%%/*}" ;;
    game/*) echo game ;;
    content/*) echo content ;;
    app/*) echo app ;;
    fuzz/*) echo fuzz ;;
    support/*) echo support ;;
    bench/*) echo bench ;;
    *) echo other ;;
    esac
}

# The parts a part may include, besides itself.
allowed() {
    case "$1" in
    engine) echo "" ;;
    physics) echo "engine" ;;
    vehicle) echo "engine physics" ;;
    platform:*) echo "engine" ;;
    driver:*) echo "engine" ;;
    game) echo "engine physics vehicle platform:*" ;;
    content) echo "engine physics vehicle platform:* game" ;;
    app) echo "engine physics vehicle platform:* driver:* game content" ;;
    fuzz) echo "engine physics vehicle platform:* game content" ;;
    platform_tests) echo "engine physics vehicle platform:*" ;;
    platform_driver_tests) echo "engine physics vehicle platform:* driver:*" ;;
    bench) echo "engine physics vehicle platform:* game content support" ;;
    *) echo "*" ;;
    esac
}

may_include() {
    local from="$1" to="$2" a
    [[ "$from" == "$to" || "$to" == other ]] && return 0
    for a in $(allowed "$from"); do
        # shellcheck disable=SC2053
        [[ "$to" == $a ]] && return 0
    done
    return 1
}

report() {
    echo "$1: $2" >&2
    errors=$((errors + 1))
}

# The part a test file is checked as. Tests are held to their layer, not to the part they test: a
# platform test may use any of the platform but its drivers, the drivers' tests the drivers too.
test_part() {
    local p="${1#tests/}"
    case "$p" in
    support/*) echo support ;;
    platform/drivers/*) echo platform_driver_tests ;;
    platform/*) echo platform_tests ;;
    *) part_of "$1" ;;
    esac
}

while IFS= read -r line; do
    file="${line%%:*}"
    rest="${line#*:}"
    num="${rest%%:*}"
    text="${rest#*:}"
    where="$file:$num"
    from_dir="$(dirname "$file")"

    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^>]+)\> ]]; then
        header="${BASH_REMATCH[1]}"
        case "$header" in
        SDL*.h | SDL2/* | epoxy/* | GL/* | GLES*/* | EGL/* | AL/*)
            case "$file" in
            platform/drivers/* | tests/platform/drivers/*) ;;
            *) report "$where" "<$header> outside platform/drivers: only the drivers call SDL, OpenGL and OpenAL" ;;
            esac
            ;;
        bt*.h | bullet/* | LinearMath/* | BulletCollision/* | BulletDynamics/* | BulletSoftBody/*)
            case "$file" in
            # The physics benchmarks run a bare Bullet world beside the engine's, to compare.
            platform/engine/physics/* | tests/platform/engine/physics/* | bench/physics_bench.cpp | bench/course_physics_bench.cpp | bench/bare_bullet_world.hpp) ;;
            *) report "$where" "<$header> outside platform/engine/physics: only physics sees Bullet" ;;
            esac
            ;;
        esac
        continue
    fi

    [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    header="${BASH_REMATCH[1]}"
    # A path from the including file's folder, or else from an include root.
    if [[ -e "$from_dir/$header" ]]; then
        target="$(realpath -m --relative-to="$root" "$from_dir/$header")"
    else
        target="$header"
    fi
    if [[ "$file" == tests/* ]]; then from="$(test_part "$file")"; else from="$(part_of "$file")"; fi
    to="$(part_of "$target")"
    if [[ "$from" == support ]]; then
        # The test support is platform-level: anything in the platform, nothing above it.
        case "$to" in game | content | app) report "$where" "tests/support includes $target: test support builds on the platform only" ;; esac
        continue
    fi
    if [[ "$file" == tests/* ]]; then
        [[ "$to" == support ]] && continue
        # The content's tests run the game in a window and read back its pictures.
        [[ "$from" == content && "$to" == driver:* ]] && continue
    fi
    if ! may_include "$from" "$to"; then
        report "$where" "${file%%/*} part '$from' includes $target ('$to')"
    fi
done < <(grep -rnE --include='*.cpp' --include='*.hpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include' \
    platform game content app fuzz tests bench 2>/dev/null || true)

if ((errors)); then
    echo "check_layers: $errors include(s) against the layering" >&2
    exit 1
fi
echo "check_layers: the includes follow the layering"
