#!/usr/bin/env bash
# Builds the setup program and starts it under Wine in a fresh prefix of its own
# (build/<arch>/wine-run), never in ~/.wine. By default the product itself, the
# 32-bit build (build/i686, run under 32-bit Wine through qemu); with --x86_64
# its 64-bit twin (build/x86_64).
#  - With a working $DISPLAY it shows there: a screenshot of its window is saved
#    once it appears, and the script returns when the program is closed.
#  - Without one it runs on a virtual display: the script waits for the window,
#    saves the screenshot and ends the program.
# Usage: scripts/run-setup.sh [--x86_64] [screenshot.png]   (default: out/QelvoSetup.png)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
arch=i686
if [ "${1:-}" = --x86_64 ]; then
  arch=x86_64
  shift
fi
shot=$(realpath -m "${1:-$root/out/QelvoSetup.png}")
build=$root/build/$arch
session=$build/wine-run

"$root/scripts/bootstrap.sh"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-w64-mingw32.cmake" \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target QelvoSetup
exe=$build/bin/QelvoSetup.exe

source "$root/scripts/wine/lib.sh"
mkdir -p "$session" "$(dirname "$shot")"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  virtual=false
  display=$DISPLAY
else
  virtual=true
  display=$(qelvo_start_xvfb "$session")
fi
cleanup() {
  qelvo_stop_wine
  if $virtual; then qelvo_stop_xvfb "$session"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

qelvo_wine_env "$session/prefix" "$display" "$arch"
echo "Preparing a fresh Wine prefix in $WINEPREFIX for the $arch build ..."
qelvo_boot_prefix "$session/boot.log"
if ! $virtual; then
  # A real desktop has a window manager: let it manage Wine's windows.
  "$QELVO_WINE_TOOLS" reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f </dev/null >/dev/null 2>&1
fi

log=$session/QelvoSetup.log
"$QELVO_WINE" "$exe" </dev/null >"$log" 2>&1 &
program=$!

# Wine marks each window with the Linux process id of its program.
window=
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | head -1) || true
  [ -n "$window" ] && break
  state=$(ps -o stat= -p "$program" 2>/dev/null) || true
  if [ -z "$state" ] || [[ $state == Z* ]]; then
    echo "run-setup: QelvoSetup ended before showing a window; its output:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "run-setup: no window of QelvoSetup within 60 s; its output:" >&2
  cat "$log" >&2
  exit 1
fi

# The window may still be blank for a moment after it is mapped.
for _ in $(seq 50); do
  sleep 0.2
  import -window "$window" "$shot"
  [ "$(convert "$shot" -format %k info:)" -gt 1 ] && break
done
echo "Screenshot of the setup window: $shot"

if $virtual; then
  echo "No display: QelvoSetup ran on virtual display $DISPLAY and is ended now."
else
  echo "QelvoSetup is running on $DISPLAY; close it to finish."
  wait "$program" || true
fi
