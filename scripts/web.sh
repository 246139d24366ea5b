#!/usr/bin/env bash
# Builds the whole game for the browser into build-web/ with Debian's emscripten; with --serve, then serves
# it on 127.0.0.1 (cross-origin isolated, as the game's threads need) and prints the address.
#
# The libraries Debian ships only for this machine (SDL2, SDL2_ttf with FreeType, Bullet, SQLite, zlib) are
# built for the browser once, from Debian's own source packages at the versions the desktop build uses,
# and kept under build-web/deps/. toml++ is used as it is (headers only); OpenAL is emscripten's own.
# Emscripten's downloadable ports are not used: this machine reaches only Debian's archive.
#
# Usage: scripts/web.sh [--serve] [--port N]     Settings: GAME_WEB_BUILD_DIR, GAME_WEB_JOBS
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${GAME_WEB_BUILD_DIR:-$root/build-web}"
deps="$out/deps"
prefix="$deps/prefix"
jobs="${GAME_WEB_JOBS:-$(nproc)}"
serve=0
port=8642
while (($#)); do
  case "$1" in
    --serve) serve=1 ;;
    --port) port="$2"; shift ;;
    *) echo "web.sh: unknown argument $1 (use --serve, --port N)" >&2; exit 2 ;;
  esac
  shift
done

# The -dev packages tell which versions the desktop build uses; their sources are what is built here.
packages=(
  emscripten binaryen dpkg-dev cmake ninja-build pkg-config gcc make tcl xz-utils
  libsdl2-dev libsdl2-ttf-dev libfreetype-dev libbullet-dev libsqlite3-dev zlib1g-dev libtomlplusplus-dev
  fonts-dejavu-core python3
)
"$root/scripts/install_packages.sh" "${packages[@]}"

# Debian's emscripten finds its JavaScript tools (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
# Every library is built with threads, as the game uses them (the scene loader, the painters).
export CFLAGS="-O2 -pthread" CXXFLAGS="-O2 -pthread" LDFLAGS="-pthread"
mkdir -p "$deps/src" "$prefix/include" "$prefix/lib/pkgconfig"

# ---- Debian source packages, through a private apt configuration -------------------------------------
apt_dir="$deps/apt"
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
)
# As root apt downloads as its own user, who may not write into this folder.
[[ $(id -u) -eq 0 ]] && apt_opts+=(-o "APT::Sandbox::User=root")
apt_ready=0

# Writes deb-src entries with the same addresses, suites and components as the machine's own deb entries,
# into the private folder only: no system file changes and no address is kept in the repository.
prepare_apt() {
  ((apt_ready)) && return 0
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list"
  local f n=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/src-$((n++)).sources"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >>"$apt_dir/sources.list"
  done
  echo "Reading Debian's source package lists (once)..."
  apt-get "${apt_opts[@]}" -q update >"$apt_dir/update.log" 2>&1 || { cat "$apt_dir/update.log" >&2; exit 1; }
  apt_ready=1
}

# source_dir <binary package>: unpacks the source of the installed version of that package (once) and
# prints its folder.
source_dir() {
  local pkg version dir
  pkg="$(dpkg-query -W -f='${source:Package}' "$1")"
  version="$(dpkg-query -W -f='${source:Version}' "$1")"
  dir="$deps/src/$pkg-${version//:/_}"
  if [[ ! -f $dir/.unpacked ]]; then
    prepare_apt >&2
    rm -rf "$dir" "$deps/src/dl-$pkg"
    mkdir -p "$deps/src/dl-$pkg"
    echo "Fetching the source of $pkg $version..." >&2
    (cd "$deps/src/dl-$pkg" && apt-get "${apt_opts[@]}" -q source --download-only "$pkg=$version") >&2 ||
      { echo "web.sh: Debian's archive has no source of $pkg $version (the version the desktop build uses)" >&2; exit 1; }
    dpkg-source --no-check -x "$deps/src/dl-$pkg/"*.dsc "$dir" >/dev/null
    rm -rf "$deps/src/dl-$pkg"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# built <name> <version>: true when that library at that version is in the prefix already.
built() { [[ -f "$prefix/.built-$1-$2" ]]; }
mark_built() { touch "$prefix/.built-$1-$2"; }
version_of() { dpkg-query -W -f='${source:Version}' "$1" | tr ':' '_'; }

emcmake_build() { # <source> <build> <cmake options>...
  local src="$1" bld="$2"
  shift 2
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$bld.log" 2>&1 ||
    { tail -40 "$bld.log" >&2; exit 1; }
  cmake --build "$bld" --parallel "$jobs" >>"$bld.log" 2>&1 && cmake --install "$bld" >>"$bld.log" 2>&1 ||
    { tail -40 "$bld.log" >&2; exit 1; }
}

deps_start=$SECONDS

# zlib: its few C files, as a static library.
v="$(version_of zlib1g-dev)"
if ! built zlib "$v"; then
  src="$(source_dir zlib1g-dev)"
  echo "Building zlib $v for the browser..."
  rm -rf "$deps/zlib-obj" && mkdir -p "$deps/zlib-obj"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
    uncompr zutil; do
    emcc $CFLAGS -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$c.c" -o "$deps/zlib-obj/$c.o"
  done
  rm -f "$prefix/lib/libz.a" && emar rcs "$prefix/lib/libz.a" "$deps/zlib-obj/"*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  zv="$(sed -nE 's/^#define ZLIB_VERSION "([^"]+)".*/\1/p' "$src/zlib.h")"
  printf 'prefix=%s\nincludedir=${prefix}/include\nlibdir=${prefix}/lib\n\nName: zlib\nDescription: zlib for the browser\nVersion: %s\nLibs: -L${libdir} -lz\nCflags: -I${includedir}\n' \
    "$prefix" "$zv" >"$prefix/lib/pkgconfig/zlib.pc"
  mark_built zlib "$v"
fi

# SQLite: the single-file form made from Debian's source tree with the host's tools, compiled for the browser.
v="$(version_of libsqlite3-dev)"
if ! built sqlite3 "$v"; then
  src="$(source_dir libsqlite3-dev)"
  echo "Building SQLite $v for the browser..."
  rm -rf "$deps/sqlite-host" && mkdir -p "$deps/sqlite-host"
  (cd "$deps/sqlite-host" && env -u CFLAGS -u CXXFLAGS -u LDFLAGS "$src/configure" >configure.log 2>&1 &&
    env -u CFLAGS -u CXXFLAGS -u LDFLAGS make sqlite3.c >make.log 2>&1) ||
    { tail -30 "$deps/sqlite-host/"*.log >&2; exit 1; }
  # No dynamic extension loading in a page; threads as the rest of the game.
  emcc $CFLAGS -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -c "$deps/sqlite-host/sqlite3.c" \
    -o "$deps/sqlite-host/sqlite3.o"
  rm -f "$prefix/lib/libsqlite3.a" && emar rcs "$prefix/lib/libsqlite3.a" "$deps/sqlite-host/sqlite3.o"
  cp "$deps/sqlite-host/sqlite3.h" "$prefix/include/"
  sv="$(sed -nE 's/^#define SQLITE_VERSION +"([^"]+)".*/\1/p' "$deps/sqlite-host/sqlite3.h")"
  printf 'prefix=%s\nincludedir=${prefix}/include\nlibdir=${prefix}/lib\n\nName: SQLite\nDescription: SQLite for the browser\nVersion: %s\nLibs: -L${libdir} -lsqlite3\nCflags: -I${includedir}\n' \
    "$prefix" "$sv" >"$prefix/lib/pkgconfig/sqlite3.pc"
  mark_built sqlite3 "$v"
fi

# Bullet: only the parts the game links (pkg-config's bullet: soft bodies, dynamics, collision, maths).
v="$(version_of libbullet-dev)"
if ! built bullet "$v"; then
  src="$(source_dir libbullet-dev)"
  echo "Building Bullet $v for the browser..."
  emcmake_build "$src" "$deps/bullet-build" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DBULLET2_MULTITHREADING=OFF -DUSE_DOUBLE_PRECISION=OFF
  mark_built bullet "$v"
fi

# FreeType, for SDL2_ttf, on the zlib above (its own copy of zlib would clash with it): no bzip2, no PNG
# glyphs, no shaping library.
v="$(version_of libfreetype-dev)"
if ! built freetype "$v"; then
  src="$(source_dir libfreetype-dev)"
  # Debian's source carries FreeType beside its demos and documents.
  [[ -f $src/CMakeLists.txt ]] || src="$(dirname "$(find "$src" -maxdepth 2 -name CMakeLists.txt -path '*freetype*' | head -1)")"
  echo "Building FreeType $v for the browser..."
  emcmake_build "$src" "$deps/freetype-build" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  mark_built freetype "$v"
fi

# SDL2, with its emscripten video, events and threads.
v="$(version_of libsdl2-dev)"
if ! built sdl2 "$v"; then
  src="$(source_dir libsdl2-dev)"
  echo "Building SDL2 $v for the browser..."
  emcmake_build "$src" "$deps/sdl2-build" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON \
    -DSDL_PTHREADS=ON
  mark_built sdl2 "$v"
fi

# SDL2_ttf on that FreeType and that SDL2.
v="$(version_of libsdl2-ttf-dev)"
if ! built sdl2_ttf "$v"; then
  src="$(source_dir libsdl2-ttf-dev)"
  echo "Building SDL2_ttf $v for the browser..."
  emcmake_build "$src" "$deps/sdl2_ttf-build" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFreetype_DIR="$prefix/lib/cmake/freetype"
  # Its build writes no pkg-config file for this platform; the game's build finds it through one.
  ttf_v="$(dpkg-query -W -f='${Version}' libsdl2-ttf-dev | sed -E 's/[+~-].*//')"
  printf 'prefix=%s\nincludedir=${prefix}/include\nlibdir=${prefix}/lib\n\nName: SDL2_ttf\nDescription: SDL2_ttf for the browser\nVersion: %s\nRequires: sdl2 freetype2\nLibs: -L${libdir} -lSDL2_ttf\nCflags: -I${includedir}/SDL2\n' \
    "$prefix" "$ttf_v" >"$prefix/lib/pkgconfig/SDL2_ttf.pc"
  mark_built sdl2_ttf "$v"
fi

# toml++ as it is: its headers, used header-only.
v="$(version_of libtomlplusplus-dev)"
if ! built tomlplusplus "$v"; then
  rm -rf "$prefix/include/toml++" && cp -r /usr/include/toml++ "$prefix/include/"
  tv="$(dpkg-query -W -f='${Version}' libtomlplusplus-dev | sed -E 's/[+~-].*//')"
  printf 'prefix=%s\nincludedir=${prefix}/include\n\nName: tomlplusplus\nDescription: toml++, headers only\nVersion: %s\nCflags: -I${includedir} -DTOML_HEADER_ONLY=1\n' \
    "$prefix" "$tv" >"$prefix/lib/pkgconfig/tomlplusplus.pc"
  mark_built tomlplusplus "$v"
fi
if ((SECONDS - deps_start > 2)); then echo "Libraries for the browser ready in $((SECONDS - deps_start)) s"; fi

# ---- The game ---------------------------------------------------------------------------------------
unset CFLAGS CXXFLAGS LDFLAGS
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=""
game="$out/game"
if [[ ! -f $game/build.ninja ]] || ! grep -q "^GAME_WERROR:BOOL=ON" "$game/CMakeCache.txt"; then
  emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DGAME_BUILD_BENCHMARKS=OFF -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DGAME_WERROR=ON
fi
cmake --build "$game" --parallel "$jobs"

# The page: the project's own, beside what emscripten wrote.
site="$out/site"
mkdir -p "$site"
cp "$root/web/page/"* "$site/"
for f in drift_garage.js drift_garage.wasm drift_garage.worker.js drift_garage.data; do
  [[ -f $game/app/$f ]] && cp "$game/app/$f" "$site/"
done
echo "The game for the browser is in $site"

if ((serve)); then
  # The server prints the page's address first; Ctrl+C stops it.
  echo "Serving the game (Ctrl+C stops) at:"
  exec python3 "$root/scripts/web_serve.py" --root "$site" --port "$port"
fi
