#!/usr/bin/env bash
# Screenshots of the main window as its template builds it, at the heights 330
# (first shown) and 400 (lower panel open), on a virtual display in a throwaway
# Wine prefix. Uses MainWindowShowcase (tests/uikit/programs), which shows the
# window from setup/resources/main_window.tmpl at the height it is given.
# Usage: scripts/main-window-screenshots.sh [output folder]   (default: out/)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(realpath -m "${1:-$root/out}")
build=$root/build/uikit-x86_64
session=$build/look-session

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target MainWindowShowcase

source "$root/scripts/wine/lib.sh"
mkdir -p "$session" "$out"
display=$(qelvo_start_xvfb "$session")
trap 'qelvo_stop_wine; qelvo_stop_xvfb "$session"' EXIT
qelvo_wine_env "$session/prefix" "$display"
qelvo_boot_prefix "$session/boot.log"

for height in 330 400; do
  "$QELVO_WINE" "$build/bin/MainWindowShowcase.exe" "$height" </dev/null >"$session/showcase.log" 2>&1 &
  program=$!
  geometry=
  for _ in $(seq 100); do
    geometry=$(xwininfo -root -tree | grep -i '"mainwindowshowcase.exe"' | grep -o "510x$height+[0-9]*+[0-9]*" | head -1) || true
    [ -n "$geometry" ] && break
    sleep 0.1
  done
  if [ -z "$geometry" ]; then
    echo "main-window-screenshots: no window at height $height; its output:" >&2
    cat "$session/showcase.log" >&2
    exit 1
  fi
  sleep 1 # the first paint
  import -window root -crop "$geometry" +repage "$out/main-window-$height.png"
  echo "$out/main-window-$height.png"
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
done
