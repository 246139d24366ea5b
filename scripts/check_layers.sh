#!/usr/bin/env bash
# Fails on an include that goes against the layering: app -> content -> game -> platform (the fuzz
# targets in fuzz/ stand beside app, without the drivers), the platform's parts each on the engine,
# the engine's folders in the directions of the table below, SDL, OpenGL and OpenAL only in the
# drivers, Bullet only in physics, SQLite only in the preference store. A library's header counts
# however it is written, <SDL2/SDL.h> or "SDL2/SDL.h".
# Usage: scripts/check_layers.sh [TREE] (default: this repository).
#
# One awk pass over every include line (awk is in every Debian install; a shell loop over the
# lines took half a minute).
set -euo pipefail

root="$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)"
cd "$root"

dirs=()
for d in platform game content app fuzz tests bench; do [[ -d "$d" ]] && dirs+=("$d"); done
((${#dirs[@]})) || {
    echo "check_layers: the includes follow the layering"
    exit 0
}

# The tree's files first (to tell a path from the including file's folder from one from an include
# root), then a line "@@", then every include line as file:line:text.
{
    find "${dirs[@]}" -type f
    echo "@@"
    grep -rnE --include='*.cpp' --include='*.hpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include' "${dirs[@]}" || true
} | awk '
BEGIN {
    # The parts a part may include, besides itself ("*" ends a prefix).
    allowed["engine"] = ""
    allowed["physics"] = "engine"
    allowed["vehicle"] = "engine physics"
    allowed["platform:*"] = "engine"
    allowed["driver:*"] = "engine"
    allowed["game"] = "engine physics vehicle platform:*"
    allowed["content"] = "engine physics vehicle platform:* game"
    allowed["app"] = "engine physics vehicle platform:* driver:* game content"
    allowed["fuzz"] = "engine physics vehicle platform:* game content"
    allowed["platform_tests"] = "engine physics vehicle platform:*"
    allowed["platform_driver_tests"] = "engine physics vehicle platform:* driver:*"
    allowed["bench"] = "engine physics vehicle platform:* game content support"

    # Inside platform/engine/: the folders each folder may include, besides itself. core holds
    # the world of objects and components and what everything builds on; world/ makes the
    # world'"'"'s own parts (audio, input, scenes, templates, render settings) and nothing includes it.
    engine_dirs["core"] = ""
    engine_dirs["clock"] = "core"
    engine_dirs["net"] = "core"
    engine_dirs["prefs"] = "core"
    engine_dirs["input"] = "core"
    engine_dirs["audio"] = "core"
    engine_dirs["render"] = "core"
    engine_dirs["replay"] = "core"
    engine_dirs["watch"] = "core"
    engine_dirs["physics"] = "core render"
    engine_dirs["ui"] = "core input render"
    engine_dirs["scene"] = "core ui"
    engine_dirs["world"] = "core audio input render scene"

    errors = 0
    phase = 0
}

function report(where, text) {
    print where ": " text > "/dev/stderr"
    errors++
}

# Where a path sits in the layering: the part of the tree its files belong to.
function part_of(p,    d) {
    sub(/^tests\//, "", p)
    if (p ~ /^platform\/engine\/physics\//) return "physics"
    if (p ~ /^platform\/engine\//) return "engine"
    if (p ~ /^platform\/drivers\/[^\/]+\//) {
        d = substr(p, 18)
        return "driver:" substr(d, 1, index(d, "/") - 1)
    }
    if (p ~ /^platform\/vehicle\//) return "vehicle"
    if (p ~ /^platform\/[^\/]+\//) {
        d = substr(p, 10)
        return "platform:" substr(d, 1, index(d, "/") - 1)
    }
    if (p ~ /^game\//) return "game"
    if (p ~ /^content\//) return "content"
    if (p ~ /^app\//) return "app"
    if (p ~ /^fuzz\//) return "fuzz"
    if (p ~ /^support\//) return "support"
    if (p ~ /^bench\//) return "bench"
    return "other"
}

# The part a test file is checked as. Tests are held to their layer, not to the part they test: a
# platform test may use any of the platform but its drivers, the drivers'"'"' tests the drivers too,
# the harness'"'"'s own tests the platform.
function test_part(f,    p) {
    p = substr(f, 7)
    if (p ~ /^support\//) return "support"
    if (p ~ /^platform\/drivers\//) return "platform_driver_tests"
    if (p ~ /^platform\// || p ~ /^harness\//) return "platform_tests"
    return part_of(f)
}

function allowed_for(from,    c) {
    if (from in allowed) return allowed[from]
    c = from
    sub(/:.*/, ":*", c)
    if (c in allowed) return allowed[c]
    return "*"
}

function may_include(from, to,    list, n, i, a) {
    if (from == to || to == "other") return 1
    n = split(allowed_for(from), list, " ")
    for (i = 1; i <= n; i++) {
        a = list[i]
        if (a == "*" || a == to) return 1
        if (a ~ /\*$/ && substr(to, 1, length(a) - 1) == substr(a, 1, length(a) - 1)) return 1
    }
    return 0
}

# The folder of platform/engine/ a path is in, or "" outside the engine.
function engine_dir(p,    d) {
    if (p !~ /^platform\/engine\/[^\/]+\//) return ""
    d = substr(p, 17)
    return substr(d, 1, index(d, "/") - 1)
}

function listed(word, list,    parts, n, i) {
    n = split(list, parts, " ")
    for (i = 1; i <= n; i++)
        if (parts[i] == word) return 1
    return 0
}

# "a/b/../c/./d" as "a/c/d".
function normal(p,    parts, n, i, out, k, result) {
    n = split(p, parts, "/")
    k = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") {
            if (k > 0) k--
            continue
        }
        out[++k] = parts[i]
    }
    result = ""
    for (i = 1; i <= k; i++) result = result (i > 1 ? "/" : "") out[i]
    return result
}

phase == 0 {
    if ($0 == "@@") {
        phase = 1
        next
    }
    p = $0
    sub(/^\.\//, "", p)
    exists[p] = 1
    next
}

{
    # file:line:text
    line = $0
    c1 = index(line, ":")
    file = substr(line, 1, c1 - 1)
    rest = substr(line, c1 + 1)
    c2 = index(rest, ":")
    num = substr(rest, 1, c2 - 1)
    text = rest
    text = substr(text, c2 + 1)
    where = file ":" num

    if (match(text, /^[[:space:]]*#[[:space:]]*include[[:space:]]*<[^>]+>/)) {
        header = substr(text, RSTART, RLENGTH)
        sub(/^[^<]*</, "", header)
        sub(/>$/, "", header)
        shown = "<" header ">"
        quoted = 0
    } else if (match(text, /^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"/)) {
        header = substr(text, RSTART, RLENGTH)
        sub(/^[^"]*"/, "", header)
        sub(/"$/, "", header)
        shown = "\"" header "\""
        quoted = 1
    } else next

    # A path from the including file'"'"'s folder, or else from an include root.
    target = header
    local = 0
    if (quoted) {
        dir = file
        sub(/\/[^\/]*$/, "", dir)
        rel = normal(dir "/" header)
        if (rel in exists) {
            target = rel
            local = 1
        }
    }

    # Libraries only their own parts call, in angle brackets or quotes alike.
    if (!local) {
        library = ""
        if (header ~ /^SDL[^\/]*\.h$/ || header ~ /^(SDL2|epoxy|GL|EGL|AL)\// || header ~ /^GLES[^\/]*\//) {
            library = 1
            if (file !~ /^(tests\/)?platform\/drivers\//)
                report(where, shown " outside platform/drivers: only the drivers call SDL, OpenGL and OpenAL")
        } else if (header ~ /^bt[^\/]*\.h$/ || header ~ /^(bullet|LinearMath|BulletCollision|BulletDynamics|BulletSoftBody)\//) {
            library = 1
            # The physics benchmarks run a bare Bullet world beside the engine'"'"'s, to compare.
            if (file !~ /^(tests\/)?platform\/engine\/physics\// && file != "bench/physics_bench.cpp" &&
                file != "bench/course_physics_bench.cpp" && file != "bench/bare_bullet_world.hpp")
                report(where, shown " outside platform/engine/physics: only physics sees Bullet")
        } else if (header ~ /^(sqlite3|sqlite3ext)\.h$/) {
            library = 1
            # The preference benchmark commits by hand beside the store, to compare.
            if (file !~ /^(tests\/)?platform\/engine\/prefs\// && file != "bench/prefs_bench.cpp")
                report(where, shown " outside platform/engine/prefs: only the preference store sees SQLite")
        }
        if (library || !quoted) next
    }

    if (target ~ /^platform\/engine\/world\//) {
        report(where, "includes " target ": platform/engine/world/ makes the world'"'"'s parts, and nothing includes it")
        next
    }

    if (file ~ /^tests\//) from = test_part(file)
    else from = part_of(file)
    to = part_of(target)

    if (from == "support") {
        # The test support is platform-level: anything in the platform, nothing above it.
        if (to == "game" || to == "content" || to == "app")
            report(where, "tests/support includes " target ": test support builds on the platform only")
        next
    }
    if (file ~ /^tests\//) {
        if (to == "support") next
        # The content'"'"'s tests run the game in a window and read back its pictures.
        if (from == "content" && to ~ /^driver:/) next
    }
    if (!may_include(from, to)) {
        top = file
        sub(/\/.*/, "", top)
        report(where, top " part '"'"'" from "'"'"' includes " target " ('"'"'" to "'"'"')")
        next
    }

    # Inside the engine, by the table of directions.
    fd = engine_dir(file)
    td = engine_dir(target)
    if (fd != "" && td != "" && fd != td) {
        if (!(fd in engine_dirs))
            report(where, "platform/engine/" fd " is not in the engine'"'"'s table of directions (scripts/check_layers.sh)")
        else if (!(td in engine_dirs))
            report(where, "platform/engine/" td " is not in the engine'"'"'s table of directions (scripts/check_layers.sh)")
        else if (!listed(td, engine_dirs[fd]))
            report(where, "platform/engine/" fd " includes " target ": " fd " builds on " (engine_dirs[fd] == "" ? "no other engine folder" : engine_dirs[fd]) ", not on " td)
    }
}

END {
    if (errors) {
        print "check_layers: " errors " include(s) against the layering" > "/dev/stderr"
        exit 1
    }
    print "check_layers: the includes follow the layering"
}
'
