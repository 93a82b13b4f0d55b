#!/usr/bin/env bash
# Builds everything for both Windows triplets and runs all tests under Wine: the
# i686 build (the product) under 32-bit Wine through qemu, the x86_64 build under
# 64-bit Wine, both suites at once, each in its own Wine session.
# From a fresh machine: installs what is missing first (scripts/bootstrap.sh).
# Build folders: build/i686 and build/x86_64.
# Arguments go to both ctest runs, e.g. scripts/test.sh -R TextCommands
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
started=$SECONDS
timings=()
step_start=$SECONDS
timed() { # <label>: records the time since the last mark
  timings+=("$(printf '%-34s %5d s' "$1" $((SECONDS - step_start)))")
  step_start=$SECONDS
}

"$root/scripts/bootstrap.sh"
timed "install and dependencies"

configure() { # <arch> [cmake options...]
  local arch=$1
  shift
  cmake -S "$root" -B "$root/build/$arch" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

configure i686 -DQELVO_TESTS=ON
configure x86_64 -DQELVO_TESTS=ON
cmake --build "$root/build/i686"
timed "build i686"
cmake --build "$root/build/x86_64"
timed "build x86_64"

check_format() { # <exe> <expected `file` text>
  if ! file -b "$1" | grep -q "^$2 "; then
    echo "test.sh: $1 is not $2: $(file -b "$1")" >&2
    exit 1
  fi
  echo "$1: $(file -b "$1")"
}
check_format build/i686/bin/QelvoSetup.exe "PE32"
check_format build/x86_64/bin/QelvoSetup.exe "PE32+"

# CTest's cleanup fixture ends each Wine session; this covers an interrupted run.
stop_sessions() {
  for arch in i686 x86_64; do
    "$root/scripts/wine/stop-session.sh" "$root/build/$arch/wine-session"
  done
}
trap stop_sessions EXIT

# Both suites run at once; each writes its own log, printed when both are done.
logs=$root/build/test-logs
mkdir -p "$logs"
declare -A pid status seconds
suite_started=$SECONDS
for arch in i686 x86_64; do
  (
    begin=$SECONDS
    rc=0
    ctest --test-dir "$root/build/$arch" --output-on-failure -j "$(nproc)" "$@" \
      >"$logs/$arch.log" 2>&1 || rc=$?
    echo "$((SECONDS - begin))" >"$logs/$arch.seconds"
    exit "$rc"
  ) &
  pid[$arch]=$!
done
failed=0
for arch in i686 x86_64; do
  status[$arch]=0
  wait "${pid[$arch]}" || status[$arch]=$?
  seconds[$arch]=$(cat "$logs/$arch.seconds" 2>/dev/null || echo "?")
  [ "${status[$arch]}" -eq 0 ] || failed=1
done
for arch in i686 x86_64; do
  echo
  echo "================ tests of the $arch build (${seconds[$arch]} s) ================"
  cat "$logs/$arch.log"
  timings+=("$(printf '%-34s %5s s' "tests $arch (at the same time)" "${seconds[$arch]}")")
done
step_start=$suite_started
timed "tests, both builds"

echo
echo "Time taken:"
printf '  %s\n' "${timings[@]}"
printf '  %-34s %5d s\n' "all" $((SECONDS - started))

# One closing line for both suites, then every skipped case by name. CTest counts a
# skipped test among the passed ones and lists it under "did not run"; run-test.sh
# wrote each skipped case with its reason into the session's "skipped" file.
passed=0
failures=0
skips=0
skipped_cases=()
for arch in i686 x86_64; do
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$logs/$arch.log" | tail -1) || true
  if [ -z "$line" ]; then
    echo "test.sh: the $arch suite gave no result (exit ${status[$arch]})" >&2
    failed=1
    continue
  fi
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$line")
  not_run=$(grep -cE '^[[:space:]]+[0-9]+ - .* \((Skipped|Disabled)\)$' "$logs/$arch.log") || true
  passed=$((passed + total - bad - not_run))
  failures=$((failures + bad))
  skips=$((skips + not_run))
  cases_file=$root/build/$arch/wine-session/skipped
  touch "$cases_file"
  while IFS= read -r c; do
    skipped_cases+=("$arch $c")
  done <"$cases_file"
  # A test CTest did not run and whose cases are not listed (a disabled one, say).
  while IFS= read -r test; do
    awk -v test="$test" 'index($0, test ": ") == 1 { found = 1 } END { exit !found }' "$cases_file" ||
      skipped_cases+=("$arch $test")
  done < <(sed -nE 's/^[[:space:]]+[0-9]+ - (.*) \((Skipped|Disabled)\)$/\1/p' "$logs/$arch.log")
done
echo
echo "Both builds, i686 and x86_64, together:"
echo "tests: $passed passed, $failures failed, $skips skipped"
if [ ${#skipped_cases[@]} -gt 0 ]; then
  echo "skipped:"
  printf '  %s\n' "${skipped_cases[@]}"
fi
exit "$failed"
