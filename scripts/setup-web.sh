#!/usr/bin/env bash
# Sets up the web build: Debian's emscripten and chromium, then every library
# the web build links, built with emscripten from Debian's source packages
# (emscripten's own ports download at build time, which cannot work here).
# Versions are pinned in scripts/web-deps.txt. Sources and the built prefix
# live in a cache folder outside the repository:
#   ${EMBERLINE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/emberline-web}
# Safe to run again: a library whose pinned version is already built is
# skipped. `scripts/setup-web.sh --print-prefix` prints the prefix only.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
CACHE="${EMBERLINE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/emberline-web}"
PREFIX="$CACHE/prefix"
if [ "${1:-}" = "--print-prefix" ]; then echo "$PREFIX"; exit 0; fi
JOBS="${WEB_JOBS:-6}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES=(emscripten chromium dpkg-dev tcl cmake ninja-build make python3 xz-utils node-ws
  nlohmann-json3-dev libstb-dev fonts-wqy-microhei)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# A deb-src entry beside the machine's Debian entry, same mirror and suites.
add_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 1
  fi
  local src=/etc/apt/sources.list.d/debian.sources
  if [ -f "$src" ]; then
    # deb822: a copy of every stanza with Types: deb-src.
    sed 's/^Types: deb$/Types: deb-src/' "$src" | $SUDO tee /etc/apt/sources.list.d/emberline-deb-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/emberline-deb-src.list >/dev/null
  else
    echo "setup-web: no Debian apt entry found to copy" >&2; exit 1
  fi
  echo "setup-web: added a deb-src entry" >&2
}

updated=0
if add_deb_src; then updated=1; fi
if [ ${#missing[@]} -gt 0 ] || [ "$updated" = 1 ]; then
  $SUDO apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-web: installing ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

mkdir -p "$CACHE/src" "$CACHE/build" "$PREFIX/lib" "$PREFIX/include" "$CACHE/logs"

# One library: fetch its source package (pinned version) and build it into
# the prefix. The stamp file records the version that was built.
fetch() { # name version -> prints the unpacked source folder
  local name=$1 version=$2 dir="$CACHE/src/$1-$2"
  if [ ! -d "$dir" ]; then
    local tmp="$CACHE/src/.fetch-$name"
    rm -rf "$tmp"; mkdir -p "$tmp"
    if ! (cd "$tmp" && apt-get source -qq "$name=$version" >&2); then
      echo "setup-web: cannot fetch the source of $name $version" >&2
      return 1
    fi
    local unpacked
    unpacked=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)
    [ -n "$unpacked" ] || { echo "setup-web: the source of $name did not unpack" >&2; return 1; }
    mv "$unpacked" "$dir"
    rm -rf "$tmp"
  fi
  echo "$dir"
}

emcmake_build() { # srcdir builddir cmake-args...
  local src=$1 bld=$2; shift 2
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$bld" -j"$JOBS"
  cmake --install "$bld"
}

build_sqlite() { # the amalgamation, compiled as one file
  local src=$1 bld=$2
  mkdir -p "$bld"
  if [ ! -f "$bld/sqlite3.c" ]; then
    (cd "$bld" && "$src/configure" --disable-tcl >/dev/null && make sqlite3.c)
  fi
  emcc -O2 -c "$bld/sqlite3.c" -o "$bld/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL=1
  emar rcs "$PREFIX/lib/libsqlite3.a" "$bld/sqlite3.o"
  cp "$bld/sqlite3.h" "$bld/sqlite3ext.h" "$PREFIX/include/"
}

build_openssl() {
  local src=$1 bld=$2
  rm -rf "$bld"; cp -a "$src" "$bld"
  (cd "$bld" &&
    emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
      no-tests no-afalgeng no-ui-console no-sock --prefix="$PREFIX" \
      --libdir=lib CC=emcc AR=emar RANLIB=emranlib CFLAGS=-O2 &&
    sed -i 's/^CROSS_COMPILE=.*/CROSS_COMPILE=/' Makefile &&
    emmake make -j"$JOBS" build_libs &&
    emmake make install_dev)
}

build_kind() { # kind srcdir builddir
  local kind=$1 src=$2 bld=$3
    case "$kind" in
      sqlite) build_sqlite "$src" "$bld" ;;
      cmake) emcmake_build "$src" "$bld" ;;
      bullet) emcmake_build "$src" "$bld" -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF \
          -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
          -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
          -DUSE_GLUT=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF ;;
      recast) emcmake_build "$src" "$bld" -DRECASTNAVIGATION_DEMO=OFF \
          -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF ;;
      sdl2) emcmake_build "$src" "$bld" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
          -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF ;;
      freetype) emcmake_build "$src" "$bld" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
          -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
      sdl2ttf) emcmake_build "$src" "$bld" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
          -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_INSTALL=ON ;;
      openssl) build_openssl "$src" "$bld" ;;
      *) echo "setup-web: unknown build kind $kind" >&2; exit 1 ;;
    esac
}

if [ "${1:-}" = "--build-one" ]; then
  build_kind "$2" "$3" "$4"
  exit 0
fi

build_one() { # name version kind
  local name=$1 version=$2 kind=$3
  local stamp="$PREFIX/.built-$name"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
    echo "setup-web: $name $version is built" >&2; return
  fi
  local src bld="$CACHE/build/$name"
  src=$(fetch "$name" "$version") || return 1
  rm -rf "$bld"
  echo "setup-web: building $name $version (log: $CACHE/logs/$name.log)" >&2
  # A process of its own, so that `set -e` stops the build at its first error.
  "$ROOT/scripts/setup-web.sh" --build-one "$kind" "$src" "$bld" >"$CACHE/logs/$name.log" 2>&1 || {
    echo "setup-web: $name failed; the end of its log:" >&2
    tail -n 30 "$CACHE/logs/$name.log" >&2
    return 1
  }
  echo "$version" >"$stamp"
  # The prefix holds all that the game links; the rest only takes disk space.
  rm -rf "$bld" "$src"
}

# Header-only libraries come from the same Debian packages as the desktop
# build's (the files do not depend on the target).
for h in nlohmann stb; do
  if [ ! -d "$PREFIX/include/$h" ]; then cp -r "/usr/include/$h" "$PREFIX/include/$h"; fi
done
if [ ! -d "$PREFIX/share/cmake/nlohmann_json" ]; then
  mkdir -p "$PREFIX/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/nlohmann_json"
fi

ONLY="${WEB_DEPS_ONLY:-}"
failed=()
while read -r name version kind; do
  case "$name" in ''|'#'*) continue ;; esac
  if [ -n "$ONLY" ] && [[ " $ONLY " != *" $name "* ]]; then continue; fi
  # One library that fails does not stop the others; the script fails at the end.
  build_one "$name" "$version" "$kind" || failed+=("$name")
done <"$ROOT/scripts/web-deps.txt"
if [ ${#failed[@]} -gt 0 ]; then
  echo "setup-web: not built: ${failed[*]} (see $CACHE/logs/)" >&2
  exit 1
fi
echo "setup-web: web libraries in $PREFIX" >&2
