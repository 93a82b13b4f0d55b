#!/usr/bin/env bash
# CTest's emulator for the Windows test executables: runs one under Wine (64-bit,
# or 32-bit through qemu for the i686 build) in the session that start-session.sh
# set up.
# Usage: run-test.sh <session dir> <bin dir> <test.exe> [arguments...]
#
# The test sees, besides DISPLAY and the WINE* variables:
#   QELVO_BIN_DIR  the folder of all built executables, as a Windows path
#                  (Z:\...\bin), so a test can start QelvoSetup.exe or a helper.
#   QELVO_TEST_LOG the file that takes the test's output and Wine's, as a Windows
#                  path, so that a test can quote what Wine said about a program
#                  that did not start.
# QELVO_TEST_TIMEOUT (seconds, set by qelvo_add_test) ends a hung test here, so
# that its output is still printed.
#
# Wine's output goes to a file, never to CTest's pipe: a Wine service that kept
# the pipe open would make CTest wait for ever. The file is printed afterwards,
# converted from the ANSI code page (GBK) when it is valid GBK.
#
# Skipped cases end a test that passed with exit code 77, a skipped test for CTest
# (see qelvo_exit_with_skips in lib.sh).
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
qelvo_without_aslr "$0" "$@"

session=$1 bin_dir=$2 exe=$3
shift 3
if [ ! -f "$session/session.env" ]; then
  echo "run-test: no Wine session in $session (the fixture test wine.start sets it up)" >&2
  exit 1
fi
source "$session/session.env"
qelvo_wine_env "$session_prefix" "$session_display" "${session_arch:-x86_64}"
export QELVO_BIN_DIR
QELVO_BIN_DIR=$(qelvo_windows_path "$bin_dir")

mkdir -p "$session/logs"
log=$(mktemp "$session/logs/$(basename "$exe" .exe).XXXXXX")
export QELVO_TEST_LOG
QELVO_TEST_LOG=$(qelvo_windows_path "$log")
limit=${QELVO_TEST_TIMEOUT:-0}
timeout -k 5 "$limit" "$QELVO_WINE" "$exe" "$@" </dev/null >"$log" 2>&1
status=$?

if iconv -f GBK -t UTF-8 "$log" >"$log.utf8" 2>/dev/null; then
  mv "$log.utf8" "$log"
fi
rm -f "$log.utf8"
cat "$log"
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  echo "run-test: $(basename "$exe") did not finish within $limit s and was ended" >&2
fi

qelvo_exit_with_skips "${QELVO_TEST_NAME:-$(basename "$exe" .exe)}" "$log" "$session" "$status"
