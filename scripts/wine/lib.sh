# Shared by the Wine scripts: a throwaway 64-bit Wine prefix on an X display,
# for the programs of one build: x86_64 under 64-bit Wine, i686 under Debian's
# 32-bit Wine, whose 32-bit code runs under qemu's user mode (this kernel runs no
# 32-bit code). Source it; it defines functions only, and the program paths:
#   QELVO_WINE        starts a program of the build: "$QELVO_WINE" prog.exe args
#   QELVO_WINE_TOOLS  runs Wine's own tools (wineboot, regedit, reg)
# (both set by qelvo_wine_env; 64-bit until then).

QELVO_WINE_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
QELVO_WINE=/usr/lib/wine/wine64
QELVO_WINE_TOOLS=/usr/lib/wine/wine64
QELVO_WINESERVER=/usr/lib/wine/wineserver64

# Re-runs the calling script with address-space randomisation off, so that every Wine
# process it starts (and they start) inherits that. Debian's 64-bit Wine loader is a
# fixed-address program at 0x7d000000 with no preloader to reserve Wine's fixed
# addresses first; the kernel puts the program break anywhere in the gigabyte above it,
# and in about one process start in 3,750 the heap that grows from there covers
# 0x7ffe0000, where Wine must map the shared user data: the process dies with "failed
# to map the shared user data: c0000018" before it runs. Without randomisation the
# heap starts right after the loader, far below. Call first thing as
#   qelvo_without_aslr "$0" "$@"
qelvo_without_aslr() {
  local personality
  personality=$(</proc/self/personality)
  if (( (16#$personality & 16#0040000) == 0 )); then # ADDR_NO_RANDOMIZE
    exec setarch "$(uname -m)" -R "$BASH" "$@"
  fi
}

# The loader folder that scripts/bootstrap.sh makes for 32-bit programs.
qelvo_wine32_loader() {
  echo "$(cd "$QELVO_WINE_SCRIPTS/../.." && pwd)/.deps/wine32/lib/wine"
}

# Exports what every Wine process of one session needs. $1: prefix, $2: DISPLAY,
# $3: the build's architecture, x86_64 (default) or i686.
qelvo_wine_env() {
  export WINEPREFIX="$1" DISPLAY="$2"
  export QELVO_ARCH="${3:-x86_64}"
  case $QELVO_ARCH in
    x86_64)
      QELVO_WINE=/usr/lib/wine/wine64
      QELVO_WINE_TOOLS=/usr/lib/wine/wine64
      unset WINEDLLPATH
      ;;
    i686)
      local loader
      loader=$(qelvo_wine32_loader)
      if [ ! -x "$loader/wine-preloader" ]; then
        echo "no 32-bit Wine loader in $loader (scripts/bootstrap.sh makes it)" >&2
        return 1
      fi
      # The prefix's syswow64 and every 32-bit process need both library trees.
      export WINEDLLPATH=/usr/lib/i386-linux-gnu/wine:/usr/lib/x86_64-linux-gnu/wine
      export QELVO_WINE32_LOADER="$loader"
      # The program's Linux pid is then qemu's (Wine puts it on the windows) and
      # its exit code is the program's.
      QELVO_WINE="$QELVO_WINE_SCRIPTS/wine32.sh"
      QELVO_WINE_TOOLS="$loader/wine64"
      ;;
    *)
      echo "unknown architecture '$QELVO_ARCH' (x86_64 or i686)" >&2
      return 1
      ;;
  esac
  export WINEARCH=win64 WINESERVER="$QELVO_WINESERVER"
  export WINEDEBUG="${WINEDEBUG:-fixme-all}"
  # No desktop menu entries outside the prefix; no Mono/Gecko install dialogs; no
  # debugger for a crashed program (see AeDebug below).
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;winedbg.exe=d;mscoree,mshtml="
  # Code page 936 (GBK) for every A function.
  export LC_ALL=zh_CN.UTF-8
  unset LANGUAGE
}

# Starts Xvfb on a free display number. $1: folder for its pid file and log.
# Prints the display name (":N").
qelvo_start_xvfb() {
  local dir=$1 fifo number
  fifo="$dir/xvfb.displayfd"
  rm -f "$fifo" && mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$fifo" </dev/null >"$dir/xvfb.log" 2>&1 &
  echo $! > "$dir/xvfb.pid"
  if ! read -r -t 30 number < "$fifo"; then
    echo "Xvfb did not start; its log:" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  rm -f "$fifo"
  echo ":$number"
}

qelvo_stop_xvfb() {
  local pidfile="$1/xvfb.pid"
  if [ -f "$pidfile" ]; then
    kill "$(cat "$pidfile")" 2>/dev/null || true
    rm -f "$pidfile"
  fi
}

# Boots a fresh prefix in $WINEPREFIX (anything there before is removed) with a
# persistent wineserver, and sets it up so nothing waits for a person and
# nothing is written outside the prefix. Wine's services inherit no stream of
# ours: a test runner waiting on its pipes would otherwise never finish.
# $1: log file. Call qelvo_wine_env first.
qelvo_boot_prefix() {
  local log=$1
  "$QELVO_WINESERVER" -k </dev/null >/dev/null 2>&1 || true
  "$QELVO_WINESERVER" -w </dev/null >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "$QELVO_WINESERVER" -p </dev/null >>"$log" 2>&1
  if ! "$QELVO_WINE_TOOLS" wineboot --init </dev/null >>"$log" 2>&1; then
    echo "wineboot failed; its log:" >&2
    cat "$log" >&2
    return 1
  fi

  # Real folders instead of the links to $HOME that a new prefix makes.
  local link
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$link" ]; then
      rm "$link" && mkdir "$link"
    fi
  done

  # System glyphs (caption buttons, marlett) for windows drawn by Wine itself.
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"

  # A crashed program ends at once. With AeDebug's Auto at 0, Wine first asks in a
  # message box ("Exception raised ... Do you wish to debug it?") whenever the program
  # has user32 loaded, and the box waits for a click: a test would hang until its time
  # limit. With Auto at 1 it starts the debugger without asking, and there is none
  # (winedbg.exe is disabled), so the program ends with the exception's code.
  local reg="$WINEPREFIX/qelvo-settings.reg"
  # regedit reads UTF-16 with a byte order mark; the font names are Chinese.
  iconv -f UTF-8 -t UTF-16 > "$reg" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"微软雅黑"="WenQuanYi Micro Hei"
"Microsoft YaHei"="WenQuanYi Micro Hei"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashNotification"=dword:00000000

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]
"Auto"="1"
"Debugger"=-

[HKEY_LOCAL_MACHINE\Software\Wow6432Node\Microsoft\Windows NT\CurrentVersion\AeDebug]
"Auto"="1"
"Debugger"=-
REG
  if ! "$QELVO_WINE_TOOLS" regedit /S "$reg" </dev/null >>"$log" 2>&1; then
    echo "regedit failed; see $log" >&2
    return 1
  fi

  # wineboot --init leaves two service managers (services.exe) running: it starts a
  # second one as it ends. With two, starting a service can time out after 10 s where
  # one manager starts it at once; COM's RpcSs, started when a program first uses COM,
  # then fails, and that program's COM calls wait and fail. Ending the boot's processes
  # leaves the persistent server alone; the next program starts Wine's services afresh,
  # with one manager.
  qelvo_stop_wine
  "$QELVO_WINESERVER" -p </dev/null >>"$log" 2>&1
}

# Ends every Wine process of $WINEPREFIX and its server (which writes the
# registry files on the way out).
qelvo_stop_wine() {
  "$QELVO_WINESERVER" -k </dev/null >/dev/null 2>&1 || true
  "$QELVO_WINESERVER" -w </dev/null >/dev/null 2>&1 || true
}

# Ends a test run by its exit status, unless the test passed but skipped some of its
# cases (GoogleTest's "[  SKIPPED ]"): it then ends with exit code 77, which CTest
# reports as a skipped test (SKIP_RETURN_CODE). Either way each skipped case is
# written, with the first line of its reason, as a line "<test>: <case>: <reason>" to
# <session dir>/skipped, for test.sh's closing tally.
# $1: the test's name, $2: its output (UTF-8), $3: the session dir, $4: its exit status.
qelvo_exit_with_skips() {
  local skipped
  # The reason stands between the "<file>:<line>: Skipped" line and the case's
  # "[  SKIPPED ] <case> (<n> ms)" line.
  skipped=$(awk -v test="$1" '
    { sub(/\r$/, "") }
    /^\[ RUN      \] / { reason = ""; waiting = 0 }
    /: Skipped$/ { waiting = 1; next }
    waiting && reason == "" { reason = $0; next }
    /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ {
      print test ": " $4 ": " (reason == "" ? "no reason given" : reason)
    }' "$2")
  if [ -n "$skipped" ]; then
    echo "$skipped" >>"$3/skipped"
    if [ "$4" -eq 0 ]; then
      echo "skipped cases, so the test counts as skipped:" >&2
      echo "$skipped" >&2
      exit 77
    fi
  fi
  exit "$4"
}

# "Z:\..." for a Linux path: a new prefix maps Z: to /.
qelvo_windows_path() {
  local p
  p=$(realpath -m "$1")
  p=${p//\//\\}
  echo "Z:$p"
}
