# Sourced by tools/setup.sh: the Windows build's third-party libraries
# (libzip, shapelib, expat, bzip2, zlib), cross-built once by
# tools/mingw-deps/build.sh from Debian's source packages into a prefix kept
# in a cache folder, so that later builds, other clones and CI reuse it.

# The source packages build.sh takes its libraries from.
KELVARO_MINGW_DEPS_SOURCES=(libzip expat bzip2 gdal)

# Our own file of deb-src entries, made from the machine's deb entries.
KELVARO_DEB_SRC_LIST=/etc/apt/sources.list.d/kelvaro-deb-src.sources

# Prints deb-src entries for every archive the machine's apt sources list.
kelvaro_deb_src_entries() {
  local awk_program=tools/mingw-deps/deb_src.awk file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && awk -f "$awk_program" "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && [ "$file" != "$KELVARO_DEB_SRC_LIST" ] && awk -v deb822=1 -f "$awk_program" "$file"
  done
  return 0
}

# "PACKAGE VERSION" for every version of the source packages apt knows.
kelvaro_mingw_deps_source_versions() {
  apt-cache showsrc --only-source "${KELVARO_MINGW_DEPS_SOURCES[@]}" 2>/dev/null |
    awk '/^Package: / { package = $2 } /^Version: / { print package, $2 }' | sort -u
}

# Succeeds when apt knows a version of every source package; prints them.
kelvaro_source_lists_complete() {
  local versions package
  versions=$(kelvaro_mingw_deps_source_versions)
  for package in "${KELVARO_MINGW_DEPS_SOURCES[@]}"; do
    grep -q "^$package " <<<"$versions" || return 1
  done
  printf '%s\n' "$versions"
}

# Writes the deb-src entries when they are new or changed, and reads the
# source lists (apt-get update) when they are or when a package is missing.
# Prints the source versions apt then knows.
kelvaro_ensure_deb_src() {
  local entries
  entries="# Made by Kelvaro's tools/setup.sh from this machine's deb entries, for apt-get source.
$(kelvaro_deb_src_entries)"
  if ! grep -q '^Types: deb-src' <<<"$entries"; then
    kelvaro_log "no deb entries in the apt sources to make deb-src entries from"
    return 1
  fi
  if [ "$(cat "$KELVARO_DEB_SRC_LIST" 2>/dev/null)" != "$entries" ]; then
    printf '%s\n' "$entries" | kelvaro_as_root tee "$KELVARO_DEB_SRC_LIST" >/dev/null || {
      kelvaro_log "could not write $KELVARO_DEB_SRC_LIST"
      return 1
    }
    kelvaro_as_root apt-get update -qq >/dev/null 2>&1
  fi
  kelvaro_source_lists_complete && return 0
  kelvaro_as_root apt-get update -qq >/dev/null 2>&1
  kelvaro_source_lists_complete && return 0
  kelvaro_log "apt knows no source package of one of ${KELVARO_MINGW_DEPS_SOURCES[*]}"
  return 1
}

# The cache's key: the recipe, the toolchain and the versions of everything
# the libraries are made from (the source versions given), so that a change
# to any of them builds anew.
kelvaro_mingw_deps_key() {
  {
    cat tools/mingw-deps/* cmake/mingw-w64.cmake
    printf '%s\n' "$1"
    dpkg-query -W -f='${Package} ${Version}\n' libz-mingw-w64-dev gcc-mingw-w64-x86-64-posix \
      g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 2>/dev/null
  } | sha256sum | cut -c 1-16
}

# Where prefixes are kept: KELVARO_CACHE_DIR, else /var/cache/kelvaro where we
# may write, else the user's cache folder.
kelvaro_cache_dir() {
  if [ -n "${KELVARO_CACHE_DIR:-}" ]; then
    echo "$KELVARO_CACHE_DIR"
  elif mkdir -p /var/cache/kelvaro 2>/dev/null && [ -w /var/cache/kelvaro ]; then
    echo /var/cache/kelvaro
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/kelvaro"
  fi
}

# Sets KELVARO_MINGW_DEPS_PREFIX to the prefix, building it first when the
# cache has none for the current key. One build at a time per cache folder;
# a prefix appears only once complete.
kelvaro_ensure_mingw_deps() {
  local versions cache key prefix
  versions=$(kelvaro_ensure_deb_src) || return 1
  cache=$(kelvaro_cache_dir)
  key=$(kelvaro_mingw_deps_key "$versions")
  prefix="$cache/mingw-deps-$key"
  KELVARO_MINGW_DEPS_PREFIX=$prefix
  [ -f "$prefix/.complete" ] && return 0
  mkdir -p "$cache" || { kelvaro_log "cannot make the cache folder $cache"; return 1; }
  (
    flock 9
    [ -f "$prefix/.complete" ] && exit 0
    kelvaro_log "cross-building libzip, shapelib, expat and bzip2 for Windows into $prefix (once)"
    rm -rf "$prefix.work"
    bash tools/mingw-deps/build.sh "$prefix.work/prefix" "$prefix.work" || exit 1
    touch "$prefix.work/prefix/.complete"
    rm -rf "$prefix"
    mv "$prefix.work/prefix" "$prefix" && rm -rf "$prefix.work"
  ) 9>"$cache/mingw-deps.lock"
}
