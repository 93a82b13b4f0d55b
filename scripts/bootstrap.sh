#!/usr/bin/env bash
# Installs everything this project needs on a fresh Debian 12 machine and builds
# the third-party libraries (zlib, minizip, libjpeg-turbo) for both Windows
# triplets into .deps/. Safe to run again: finished steps are skipped.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps="$root/.deps"
mkdir -p "$deps"

packages=(
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools binutils-mingw-w64
  libz-mingw-w64-dev wine64 fonts-wine fonts-wqy-microhei
  xvfb xauth x11-utils xdotool imagemagick locales
  cmake ninja-build libgtest-dev dpkg-dev nasm python3
  g++ libx11-dev libxext-dev
)

# The archive this machine already uses: the URIs of its deb entry for the
# release's main suite (deb822 or one-line format). No host is named here.
archive_uri() {
  local f uri
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    uri=$(awk -v suite="$1" '
      BEGIN { RS = ""; FS = "\n" }
      {
        types = ""; uris = ""; suites = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/) types = $i
          if ($i ~ /^URIs:/) { uris = $i; sub(/^URIs:[ \t]*/, "", uris) }
          if ($i ~ /^Suites:/) suites = " " $i " "
        }
        if (types ~ /[ \t]deb([ \t]|$)/ && suites ~ (" " suite " ")) { split(uris, u, " "); print u[1]; exit }
      }' "$f")
    if [ -n "$uri" ]; then echo "$uri"; return; fi
  done
  awk -v suite="$1" '$1 == "deb" && $0 ~ (" " suite " ") { for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; exit } }' \
    /etc/apt/sources.list 2>/dev/null | head -1
}
suite=bookworm
uri=$(archive_uri "$suite")
if [ -z "$uri" ]; then
  echo "bootstrap: no deb entry for $suite in this machine's apt sources" >&2
  exit 1
fi

# The 32-bit road: Debian's 32-bit Wine, run under qemu's user mode (below).
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  need_update=true
fi
packages+=(wine32:i386)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

src_list=/etc/apt/sources.list.d/qelvo-src.sources
if [ ${#missing[@]} -gt 0 ] || [ ! -f "$src_list" ] || [ "${need_update:-false}" = true ]; then
  # apt-get source needs deb-src entries for the same archive the machine uses.
  if [ ! -f "$src_list" ]; then
    cat > "$src_list" <<SRC
Types: deb-src
URIs: $uri
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true   # an unreachable third-party list must not stop us
  if [ ${#missing[@]} -gt 0 ]; then
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# qemu-user 8.1 or newer (the release's 7.2 makes every 32-bit process start take
# most of a minute): the static build from the backports suite, fetched with a
# private source list and unpacked into .deps, so nothing system-wide changes.
qemu_dir="$deps/qemu"
if [ ! -x "$qemu_dir/usr/bin/qemu-i386" ]; then
  apt_dir="$deps/apt-backports"
  rm -rf "$apt_dir" && mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts"
  echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite-backports main" \
    > "$apt_dir/sources.list"
  apt_private=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/parts"
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::Archives="$apt_dir/archives"
    -o APT::Architectures::=amd64 -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
  apt-get "${apt_private[@]}" update -qq
  (cd "$apt_dir" && apt-get "${apt_private[@]}" download -qq "qemu-user/$suite-backports")
  rm -rf "$qemu_dir" && mkdir -p "$qemu_dir"
  dpkg-deb -x "$apt_dir"/qemu-user_*.deb "$qemu_dir"
  rm -rf "$apt_dir"
fi

# A Wine loader folder of our own for 32-bit programs. Wine starts every 32-bit
# process as "<its folder>/wine-preloader <its folder>/wine ...", and Debian ships
# no preloader: ours hands the 32-bit loader to qemu. Wine finds its libraries
# relative to the real path of its loader, so the loaders are copies, not links,
# beside links that give the system's layout.
loader="$deps/wine32"
if [ ! -x "$loader/lib/wine/wine-preloader" ] || ! cmp -s /usr/lib/wine/wine "$loader/lib/wine/wine"; then
  rm -rf "$loader"
  mkdir -p "$loader/lib/wine" "$loader/lib/i386-linux-gnu" "$loader/lib/x86_64-linux-gnu" "$loader/share"
  cp /usr/lib/wine/wine /usr/lib/wine/wine64 "$loader/lib/wine/"
  ln -s /usr/lib/wine/wineserver64 "$loader/lib/wine/wineserver"
  ln -s /usr/lib/i386-linux-gnu/wine "$loader/lib/i386-linux-gnu/wine"
  ln -s /usr/lib/x86_64-linux-gnu/wine "$loader/lib/x86_64-linux-gnu/wine"
  ln -s /usr/share/wine "$loader/share/wine"
  cat > "$loader/lib/wine/wine-preloader" <<PRELOADER
#!/bin/sh
# Runs Wine's 32-bit loader under qemu's user mode: this kernel runs no 32-bit code.
export WINELOADERNOEXEC=1
exec "$qemu_dir/usr/bin/qemu-i386" "\$@"
PRELOADER
  chmod +x "$loader/lib/wine/wine-preloader"
fi

# Wine needs a zh_CN locale for code page 936 (GBK).
if ! locale -a 2>/dev/null | grep -qi '^zh_CN.utf8$'; then
  sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi

# Sources of zlib (for minizip) and libjpeg-turbo, straight from Debian.
src="$deps/src"
mkdir -p "$src"
if ! ls -d "$src"/zlib-*/contrib/minizip >/dev/null 2>&1; then
  (cd "$src" && apt-get source -qq zlib >/dev/null 2>&1)
fi
if ! ls -d "$src"/libjpeg-turbo-*/ >/dev/null 2>&1; then
  (cd "$src" && apt-get source -qq libjpeg-turbo >/dev/null 2>&1)
fi
zlib_src=$(ls -d "$src"/zlib-*/ | head -1)
jpeg_src=$(ls -d "$src"/libjpeg-turbo-*/ | head -1)

for triplet in i686-w64-mingw32 x86_64-w64-mingw32; do
  prefix="$deps/$triplet"
  toolchain="$root/cmake/toolchain-$triplet.cmake"
  if [ ! -f "$prefix/lib/libminizip.a" ]; then
    mkdir -p "$prefix/lib" "$prefix/include/minizip" "$deps/build/$triplet/minizip"
    obj="$deps/build/$triplet/minizip"
    for f in unzip ioapi iowin32; do
      "$triplet-gcc-posix" -O2 -DNOUNCRYPT -c "$zlib_src/contrib/minizip/$f.c" \
        -I"$zlib_src/contrib/minizip" -o "$obj/$f.o"
    done
    "$triplet-ar" rcs "$prefix/lib/libminizip.a" "$obj"/*.o
    cp "$zlib_src"/contrib/minizip/{unzip.h,ioapi.h,iowin32.h} "$prefix/include/minizip/"
  fi
  if [ ! -f "$prefix/lib/libjpeg.a" ]; then
    cmake -S "$jpeg_src" -B "$deps/build/$triplet/jpeg" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
      -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=OFF >/dev/null
    cmake --build "$deps/build/$triplet/jpeg" --target install >/dev/null
  fi
done
echo "bootstrap: ready ($deps)"
