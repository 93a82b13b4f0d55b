#!/usr/bin/env bash
# Start-up benchmark (not a test): the time from starting the program to its main
# window shown and painted, against an empty Win32 window program started the same
# way, in one run under Wine on a virtual display. Prints both medians and the ratio.
# Usage: scripts/benchmark-startup.sh [program target] [rounds]
#   program target: MainWindowShowcase (default: the main window from its template)
#                   or QelvoSetup (the setup program itself)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=${1:-MainWindowShowcase}
rounds=${2:-15}
build=$root/build/benchmark-x86_64
session=$build/benchmark-session

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target StartupBenchmark EmptyWindow "$target"

source "$root/scripts/wine/lib.sh"
mkdir -p "$session"
display=$(qelvo_start_xvfb "$session")
trap 'qelvo_stop_wine; qelvo_stop_xvfb "$session"' EXIT
qelvo_wine_env "$session/prefix" "$display"
qelvo_boot_prefix "$session/boot.log"

bin=$(qelvo_windows_path "$build/bin")
# The benchmark starts each program once uncounted first: that also absorbs Wine's
# first COM start-up in a fresh prefix, which waits about 10 s for its RPC service.
"$QELVO_WINE" "$build/bin/StartupBenchmark.exe" "$bin\\$target.exe" "$bin\\EmptyWindow.exe" "$rounds" \
  </dev/null 2>"$session/benchmark.log"
