#!/usr/bin/env bash
# Runs one test executable under Wine as an unprivileged Linux user (nobody), in a
# prefix of its own booted for the run, without a display (nothing may appear on the
# session's, where the window tests look). The test session's Wine runs as root, and
# root opens any file for writing: Wine then opens a read-only file for writing where
# Windows refuses, and a check that relies on that refusal shows nothing. Run as an
# ordinary user, Wine refuses as Windows does.
# Usage: run-as-user.sh <session dir> <test.exe> [arguments...]
# The test sees QELVO_AS_USER=1. Takes about as long as a session's start (a prefix
# boot) on top of the test.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
qelvo_without_aslr "$0" "$@"

session=$1 exe=$2
shift 2
if [ ! -f "$session/session.env" ]; then
  echo "run-as-user: no Wine session in $session (the fixture test wine.start sets it up)" >&2
  exit 1
fi
source "$session/session.env"
user=nobody
# Owned by the user: Wine refuses a prefix that is not the user's own.
own="$session/as-user"
rm -rf "$own"
mkdir -p "$own/home"
chown -R "$user:" "$own"

# Everything below runs as the user, with this environment.
export QELVO_AS_USER=1 HOME="$own/home" session_arch own exe here
limit=${QELVO_TEST_TIMEOUT:-0}
timeout -k 5 "$limit" setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
  bash -c '
    source "$here/lib.sh"
    qelvo_wine_env "$own/prefix" "" "$session_arch" || exit 1
    qelvo_boot_prefix "$own/boot.log" || exit 1
    "$QELVO_WINE" "$exe" "$@" </dev/null >"$own/test.log" 2>&1
    status=$?
    qelvo_stop_wine
    exit $status
  ' run-as-user "$@"
status=$?
# A server the time limit left behind.
WINEPREFIX="$own/prefix" setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
  "$QELVO_WINESERVER" -k </dev/null >/dev/null 2>&1 || true
# The prefix is kept for a look only when the test did not pass (it takes most of a gigabyte).
[ "$status" -eq 0 ] && rm -rf "$own/prefix"
touch "$own/test.log"
if iconv -f GBK -t UTF-8 "$own/test.log" >"$own/test.utf8" 2>/dev/null; then
  mv "$own/test.utf8" "$own/test.log"
fi
cat "$own/test.log"
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  echo "run-as-user: $(basename "$exe") did not finish within $limit s and was ended" >&2
fi
qelvo_exit_with_skips "${QELVO_TEST_NAME:-$(basename "$exe" .exe)}" "$own/test.log" "$session" "$status"
