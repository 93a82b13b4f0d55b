#!/usr/bin/env bash
# Starts one test session: a virtual X display and a fresh Wine prefix with a
# persistent wineserver, booted once so each test starts in a fraction of a
# second. Writes <session dir>/session.env for run-test.sh.
# Usage: start-session.sh <session dir> [x86_64|i686]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
qelvo_without_aslr "$0" "$@"

session=${1:?usage: start-session.sh <session dir> [x86_64|i686]}
arch=${2:-x86_64}
mkdir -p "$session"
session=$(cd "$session" && pwd)

# Whatever an interrupted run left behind.
"$here/stop-session.sh" "$session"
rm -rf "$session/logs" "$session/skipped" && mkdir -p "$session/logs"

display=$(qelvo_start_xvfb "$session")
trap 'qelvo_stop_wine; qelvo_stop_xvfb "$session"' ERR
qelvo_wine_env "$session/prefix" "$display" "$arch"
qelvo_boot_prefix "$session/boot.log"
trap - ERR

printf 'session_prefix=%q\nsession_display=%q\nsession_arch=%q\n' "$WINEPREFIX" "$DISPLAY" "$arch" \
  > "$session/session.env"
echo "Wine session ready ($arch): WINEPREFIX=$WINEPREFIX DISPLAY=$DISPLAY"
