#!/usr/bin/env bash
# Benchmark (not a test): prints, for each build asked for, in one run under Wine on
# a virtual display, in a fresh prefix of its own:
#  - the shipped executables' sizes;
#  - start-up: QelvoSetup.exe to its main window shown and first painted, and its
#    peak memory then, against an empty Win32 window started the same way (medians
#    and ratios; StartupBenchmark.exe);
#  - click to finished: the install sequence's time split into its steps, the
#    progress animation against its 50 x 4 ms, the processor time the process spends
#    during the animation, and the peak memory after the installs (InstallBenchmark.exe).
# The i686 build runs under 32-bit Wine through qemu's user mode: its times include
# the emulation, and so do the empty window's.
# Usage: scripts/benchmark.sh [x86_64|i686|both] [start-up rounds] [install rounds]
#   (defaults: both, 15, 5). The machine's load average is printed with the figures:
#   other work on the machine shows in every time.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
which=${1:-both}
startRounds=${2:-15}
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

for arch in "${arches[@]}"; do
  build=$root/build/benchmark-$arch
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-w64-mingw32.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target QelvoSetup EmptyWindow StartupBenchmark InstallBenchmark >"$build/build.log" 2>&1 ||
    { cat "$build/build.log" >&2; exit 1; }

  session=$build/benchmark-session
  mkdir -p "$session"
  display=$(qelvo_start_xvfb "$session")
  qelvo_wine_env "$session/prefix" "$display" "$arch"
  qelvo_boot_prefix "$session/boot.log"

  echo "== $arch build ($(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg))"
  for exe in "$build/bin/QelvoSetup.exe" "$build"/product/*.exe; do
    printf '  %-30s %9d bytes\n' "$(basename "$exe")" "$(stat -c %s "$exe")"
  done
  bin=$(qelvo_windows_path "$build/bin")
  # Each program is started once uncounted first: that also absorbs Wine's first COM
  # start-up in a fresh prefix, which waits about 10 s for its RPC service.
  "$QELVO_WINE" "$build/bin/StartupBenchmark.exe" "$bin\\QelvoSetup.exe" "$bin\\EmptyWindow.exe" "$startRounds" \
    </dev/null 2>"$session/startup.log" || { cat "$session/startup.log" >&2; exit 1; }
  "$QELVO_WINE" "$build/bin/InstallBenchmark.exe" "$installRounds" \
    </dev/null 2>"$session/install.log" || { cat "$session/install.log" >&2; exit 1; }

  qelvo_stop_wine
  qelvo_stop_xvfb "$session"
  session=
done
