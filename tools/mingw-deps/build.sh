#!/usr/bin/env bash
# Cross-builds the third-party libraries of the Windows build as static
# mingw-w64 libraries from Debian's source packages, into one prefix:
#   build.sh PREFIX WORKDIR
# libzip, expat and bzip2 come from their own source packages; shapelib from
# the copy kept inside GDAL's source package (see shapelib_sources below);
# zlib from libz-mingw-w64-dev. The prefix gets include/ and lib/ with
# libzip.a, libexpat.a, libbz2.a, libshp.a and libz.a. Quiet: every step's
# output goes to WORKDIR/build.log; a failure prints one line naming the step
# and exits non-zero. Run through kelvaro_ensure_mingw_deps (tools/setup.sh),
# which picks the prefix and keeps it.
set -euo pipefail

prefix=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
log="$work/build.log"
host=x86_64-w64-mingw32
jobs=$(nproc 2>/dev/null || echo 2)
toolchain="$root/cmake/mingw-w64.cmake"

mkdir -p "$work/sources" "$prefix/include" "$prefix/lib"
: >"$log"

fail() {
  echo "mingw-w64 libraries: $* (log: $log)" >&2
  exit 1
}

# step DESCRIPTION COMMAND...: runs a command with its output in the log.
step() {
  local what=$1; shift
  echo "== $what" >>"$log"
  "$@" >>"$log" 2>&1 || fail "could not $what"
}

# As root, apt-get's download sandbox user cannot write into the work folder.
apt_source() {
  if [ "$(id -u)" -eq 0 ]; then
    apt-get -o APT::Sandbox::User=root "$@"
  else
    apt-get "$@"
  fi
}

# fetch PACKAGE: downloads and unpacks the newest version of a source package
# that the archive serves (a version the lists name may be gone from the
# archive), prints the folder it was unpacked in.
fetch() {
  local package=$1 version
  for version in $(bash "$here/source_versions.sh" "$package"); do
    echo "== fetching $package $version" >>"$log"
    if (cd "$work/sources" && apt_source source --download-only -qq "$package=$version") >>"$log" 2>&1; then
      local dsc="$work/sources/${package}_${version#*:}.dsc" dir="$work/sources/$package-$version"
      step "unpack $package $version" dpkg-source --no-check -x "$dsc" "$dir"
      echo "$dir"
      return 0
    fi
  done
  fail "could not download the source package $package"
}

# A CMake project of a source package, configured with the project's own
# mingw-w64 toolchain; then built and installed into the prefix.
cmake_configure() {
  local name=$1 source=$2; shift 2
  step "configure $name" cmake -S "$source" -B "$work/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib "$@"
}

cmake_install() {
  step "build $1" cmake --build "$work/build-$1" -j "$jobs"
  step "install $1" cmake --install "$work/build-$1"
}

cmake_build() {
  cmake_configure "$@"
  cmake_install "$1"
}

zlib_install() {
  local sysroot=/usr/$host
  [ -f "$sysroot/lib/libz.a" ] || fail "libz.a is missing: install libz-mingw-w64-dev"
  cp "$sysroot/include/zlib.h" "$sysroot/include/zconf.h" "$prefix/include/"
  cp "$sysroot/lib/libz.a" "$prefix/lib/"
}

# Without encryption, bzip2 or lzma: feeds are plain deflate zips.
libzip_build() {
  local source
  source=$(fetch libzip)
  cmake_build libzip "$source" -DBUILD_SHARED_LIBS=OFF \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

expat_build() {
  local source
  source=$(fetch expat)
  cmake_configure expat "$source/expat" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
    -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF
  # Debian's security patches test "#if XML_DTD == 1", as its autotools
  # build defines it; CMake's configuration header defines it empty.
  sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$work/build-expat/expat_config.h"
  grep -q '^#define XML_DTD 1$' "$work/build-expat/expat_config.h" || fail "expat's configuration lacks XML_DTD"
  cmake_install expat
  # The library's name carries a suffix on Windows builds; one name for CMake.
  local built
  built=$(ls "$prefix"/lib/libexpat*.a 2>/dev/null | head -n 1)
  [ -n "$built" ] || fail "expat installed no static library"
  [ "$built" = "$prefix/lib/libexpat.a" ] || mv "$built" "$prefix/lib/libexpat.a"
}

# bzip2's own Makefile; BZ_EXPORT gives plain function declarations in
# bzlib.h on Windows (without it they are pointers for loading a DLL).
bzip2_build() {
  local source
  source=$(fetch bzip2)
  step "build bzip2" make -C "$source" -j "$jobs" libbz2.a CC="$host-gcc-posix" AR="$host-ar" \
    RANLIB="$host-ranlib" CFLAGS="-O2 -D_FILE_OFFSET_BITS=64 -DBZ_EXPORT"
  cp "$source/bzlib.h" "$prefix/include/"
  cp "$source/libbz2.a" "$prefix/lib/"
}

# Debian's shapelib source package is not served by the archive this machine
# reaches, so shapelib comes from the copy GDAL keeps of it (same API as
# libshp-dev: shapefil.h, the SHP/DBF readers and writers, the trees), built
# with file hooks of our own in place of the host's.
shapelib_build() {
  local source shape objects=() file
  source=$(fetch gdal)
  shape="$source/ogr/ogrsf_frmts/shape"
  mkdir -p "$work/build-shapelib"
  for file in shpopen dbfopen shptree sbnsearch; do
    step "compile shapelib $file" "$host-gcc-posix" -O2 -c "$shape/$file.c" -I"$shape" \
      -o "$work/build-shapelib/$file.o"
    objects+=("$work/build-shapelib/$file.o")
  done
  step "compile shapelib file hooks" "$host-gcc-posix" -O2 -c "$here/shapelib_file_hooks.c" -I"$shape" \
    -o "$work/build-shapelib/file_hooks.o"
  objects+=("$work/build-shapelib/file_hooks.o")
  rm -f "$prefix/lib/libshp.a"
  step "archive shapelib" "$host-ar" rcs "$prefix/lib/libshp.a" "${objects[@]}"
  cp "$shape/shapefil.h" "$prefix/include/"
}

zlib_install
libzip_build
expat_build
bzip2_build
shapelib_build
