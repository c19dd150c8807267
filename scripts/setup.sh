#!/usr/bin/env bash
# Installs the Debian packages the build needs (only the missing ones), then
# configures and builds into build/. Safe to run again: it does nothing that
# is already done.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libssl-dev
  libbullet-dev librecast-dev
  libpugixml-dev nlohmann-json3-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-ttf-dev fonts-wqy-microhei
  libepoxy-dev libstb-dev
  xvfb xauth libgl1-mesa-dri
  default-jdk-headless
  valgrind
)

# `setup.sh --fuzz` (make fuzz only): clang, its libFuzzer runtime, and the
# fuzz programs in build-fuzz/ instead of the normal build.
# `setup.sh --soak` (make soak only): the packages, then just the program with
# ASan/UBSan in build-soak/ (SOAK_BUILD_DIR), without the normal build.
SOAK=0
if [ "${1:-}" = "--soak" ]; then SOAK=1; fi
FUZZ=0
if [ "${1:-}" = "--fuzz" ]; then
  FUZZ=1
  PACKAGES+=(clang)
  if command -v clang >/dev/null 2>&1; then
    CLANG_MAJOR="$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -1)"
    PACKAGES+=("libclang-rt-${CLANG_MAJOR}-dev")
  fi
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "setup: installing ${missing[*]}" >&2
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

if [ "$FUZZ" = 1 ]; then
  # clang arrived only now on a fresh machine: its runtime follows its version.
  CLANG_MAJOR="$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -1)"
  if ! dpkg-query -W -f='${Status}' "libclang-rt-${CLANG_MAJOR}-dev" 2>/dev/null | grep -q "install ok installed"; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "libclang-rt-${CLANG_MAJOR}-dev" >&2
  fi
  FUZZ_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
  if [ ! -f "$FUZZ_DIR/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DEMBERLINE_FUZZ=ON -DEMBERLINE_TESTS=OFF -DEMBERLINE_BENCH=OFF -DEMBERLINE_DESKTOP=OFF ${CMAKE_ARGS:-} >&2
  fi
  cmake --build "$FUZZ_DIR" --target fuzzers -j"$(nproc)" >&2
  exit 0
fi

if [ "$SOAK" = 1 ]; then
  SOAK_DIR="${SOAK_BUILD_DIR:-build-soak}"
  if [ ! -f "$SOAK_DIR/build.ninja" ]; then
    cmake -S . -B "$SOAK_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEMBERLINE_SANITIZE=ON \
      -DEMBERLINE_TESTS=OFF -DEMBERLINE_BENCH=OFF ${CMAKE_ARGS:-} >&2
  fi
  cmake --build "$SOAK_DIR" --target emberline -j"$(nproc)" >&2
  exit 0
fi

BUILD_DIR="${BUILD_DIR:-build}"
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
# CMAKE_ARGS (e.g. -DEMBERLINE_WERROR=ON from .ci/run) configure again even
# when the build folder exists, so the cached options follow the caller.
if [ ! -f "$BUILD_DIR/build.ninja" ] || [ -n "${CMAKE_ARGS:-}" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" ${CMAKE_ARGS:-} >&2
fi
cmake --build "$BUILD_DIR" -j"$(nproc)" >&2
