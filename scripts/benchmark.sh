#!/usr/bin/env bash
# Benchmark (not a test): prints, for each build asked for, in one run under Wine on
# a virtual display, in a fresh prefix of its own:
#  - the shipped executables' sizes;
#  - start-up as a user sees it: QelvoSetup.exe from its start to its window's final
#    first frame on the screen, and its private and peak memory then, against its
#    must-do twin (one window doing only the work the skinned window cannot avoid)
#    and an empty window of the same size and place, in interleaved rounds, each start
#    only after the previous program is gone and the screen clear again (medians,
#    quartiles and ratios; tools/StartupTimer.cpp, a Linux program on the display);
#  - click to finished: the install sequence's time split into its steps, the
#    progress animation against its 50 x 4 ms, the processor time the process spends
#    during the animation, and the peak memory after the installs (InstallBenchmark.exe).
# The i686 build runs under 32-bit Wine through qemu's user mode: its times include
# the emulation, and so do the empty window's.
# Usage: scripts/benchmark.sh [x86_64|i686|both] [start-up rounds] [install rounds]
#   (defaults: both, 21, 5). The machine's load average is printed before and after
#   each build's figures: other work on the machine shows in every time.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
which=${1:-both}
startRounds=${2:-21}
installRounds=${3:-5}
case $which in
  both) arches=(x86_64 i686) ;;
  x86_64 | i686) arches=("$which") ;;
  *) echo "usage: $0 [x86_64|i686|both] [start-up rounds] [install rounds]" >&2; exit 2 ;;
esac

"$root/scripts/bootstrap.sh"
source "$root/scripts/wine/lib.sh"

session=
cleanup() {
  if [ -n "$session" ]; then
    qelvo_stop_wine
    qelvo_stop_xvfb "$session"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The start-up timer runs on Linux, beside Wine, reading the screen.
timer=$root/build/benchmark-tools/startup-timer
mkdir -p "$(dirname "$timer")"
g++ -std=c++20 -O2 -Wall -Wextra -o "$timer" "$root/tools/StartupTimer.cpp" -lX11 -lXext

load() { cut -d' ' -f1-3 /proc/loadavg; }

for arch in "${arches[@]}"; do
  build=$root/build/benchmark-$arch
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-w64-mingw32.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target QelvoSetup MustDoTwin EmptyWindow DesktopHolder InstallBenchmark \
    >"$build/build.log" 2>&1 || { cat "$build/build.log" >&2; exit 1; }

  session=$build/benchmark-session
  mkdir -p "$session"
  display=$(qelvo_start_xvfb "$session")
  qelvo_wine_env "$session/prefix" "$display" "$arch"
  qelvo_boot_prefix "$session/boot.log"

  echo "== $arch build ($(date -u '+%Y-%m-%d %H:%M UTC'), load average $(load))"
  for exe in "$build/bin/QelvoSetup.exe" "$build"/product/*.exe; do
    printf '  %-30s %9d bytes\n' "$(basename "$exe")" "$(stat -c %s "$exe")"
  done
  # Wine ends its desktop process a second after the last program with a window, and
  # the next program's first window would wait for a new one: a user's desktop stays.
  "$QELVO_WINE" "$build/bin/DesktopHolder.exe" </dev/null >"$session/holder.log" 2>&1 &
  holder=$!
  # Each program is started once uncounted first: that also absorbs Wine's first COM
  # start-up in a fresh prefix, which waits about 10 s for its RPC service.
  "$timer" "$QELVO_WINE" "$startRounds" \
    "$build/bin/QelvoSetup.exe" "$build/bin/MustDoTwin.exe" "$build/bin/EmptyWindow.exe" \
    </dev/null 2>"$session/startup.log" || { cat "$session/startup.log" >&2; exit 1; }
  kill "$holder" 2>/dev/null || true
  echo "  (load average $(load))"
  "$QELVO_WINE" "$build/bin/InstallBenchmark.exe" "$installRounds" \
    </dev/null 2>"$session/install.log" || { cat "$session/install.log" >&2; exit 1; }

  qelvo_stop_wine
  qelvo_stop_xvfb "$session"
  session=
done
