#!/usr/bin/env bash
# Ends a test session: every Wine process of its prefix, the wineserver and the
# virtual display. The prefix stays on disk for a look afterwards; the next
# session replaces it. Usage: stop-session.sh <session dir>
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

session=${1:?usage: stop-session.sh <session dir>}
if [ -f "$session/session.env" ]; then
  source "$session/session.env"
  qelvo_wine_env "$session_prefix" "$session_display" "${session_arch:-x86_64}"
  qelvo_stop_wine
  rm -f "$session/session.env"
elif [ -d "$session/prefix" ]; then
  qelvo_wine_env "$session/prefix" ""
  qelvo_stop_wine
fi
qelvo_stop_xvfb "$session"
exit 0
