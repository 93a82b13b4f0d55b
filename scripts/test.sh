#!/usr/bin/env bash
# Builds everything for both Windows triplets and runs all tests under Wine.
# From a fresh machine: installs what is missing first (scripts/bootstrap.sh).
# Build folders: build/x86_64 (tested) and build/i686 (the product).
# Arguments go to ctest, e.g. scripts/test.sh -R TextCommands
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

"$root/scripts/bootstrap.sh"

configure() { # <arch> [cmake options...]
  local arch=$1
  shift
  cmake -S "$root" -B "$root/build/$arch" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

configure x86_64 -DQELVO_TESTS=ON
configure i686 -DQELVO_TESTS=ON
cmake --build "$root/build/x86_64"
cmake --build "$root/build/i686"

# The product is a 32-bit executable; the tests run on the 64-bit one.
check_format() { # <exe> <expected `file` text>
  if ! file -b "$1" | grep -q "^$2 "; then
    echo "test.sh: $1 is not $2: $(file -b "$1")" >&2
    exit 1
  fi
  echo "$1: $(file -b "$1")"
}
check_format build/i686/bin/QelvoSetup.exe "PE32"
check_format build/x86_64/bin/QelvoSetup.exe "PE32+"

# CTest's cleanup fixture ends the Wine session; this covers an interrupted run.
trap '"$root/scripts/wine/stop-session.sh" "$root/build/x86_64/wine-session"' EXIT
ctest --test-dir "$root/build/x86_64" --output-on-failure -j "$(nproc)" "$@"
