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
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ] || [ ! -f /etc/apt/sources.list.d/debian-src.sources ]; then
  # apt-get source needs deb-src entries for the same archive the machine uses.
  if [ ! -f /etc/apt/sources.list.d/debian-src.sources ]; then
    cat > /etc/apt/sources.list.d/debian-src.sources <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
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
