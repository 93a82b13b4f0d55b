#!/usr/bin/env bash
# Extraction benchmark (not a test): ExtractZip against a plain single-threaded
# minizip loop with 16 KB writes, under Wine, on two archives: one of the real
# product's shape packed from real PE files (25 members, about 25 MB inflated) and the
# stand-in product archive that the setup program carries. Prints the processor
# count, the medians and the ratios, with all processors and with one.
# Usage: scripts/benchmark-extract.sh [rounds]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rounds=${1:-9}
build=$root/build/benchmark-x86_64
session=$build/extract-benchmark-session

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target ExtractBenchmark >/dev/null

# The stand-in archive: the counted block without its 8-byte head.
stand_in=$build/tests/zip/benchmark/stand_in.zip
tail -c +9 "$build/resources/archive.blk" > "$stand_in"

source "$root/scripts/wine/lib.sh"
mkdir -p "$session"
display=$(qelvo_start_xvfb "$session")
trap 'qelvo_stop_wine; qelvo_stop_xvfb "$session"' EXIT
qelvo_wine_env "$session/prefix" "$display"
qelvo_boot_prefix "$session/boot.log"

"$QELVO_WINE" "$build/bin/ExtractBenchmark.exe" 'C:\extract-benchmark' "$rounds" \
  "real-shaped=$(qelvo_windows_path "$build/tests/zip/benchmark/real_shaped.zip")" \
  "stand-in=$(qelvo_windows_path "$stand_in")" \
  </dev/null 2>"$session/benchmark.log"
