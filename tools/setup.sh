# Sourced by ./run and ./test: installs the Debian packages that are missing
# (apt-get update once, first), generates the locales the window tests run
# Kelvaro in (zh_CN, en_US, zh_TW and ja_JP, UTF-8), and offers
# the build steps both scripts share. Safe to run again.

KELVARO_PACKAGES=(
  g++ cmake make pkg-config googletest libgtest-dev libbenchmark-dev libzip-dev libshp-dev zip unzip
  clang libclang-rt-14-dev valgrind time
  mingw-w64 wine wine64 fonts-wine xvfb x11-utils xdotool imagemagick
  locales fonts-wqy-microhei unzip man-db
  libshp-dev libexpat1-dev zlib1g-dev libbz2-dev libosmium2-dev libprotozero-dev
  libz-mingw-w64-dev dpkg-dev
  python3 unicode-data
  nlohmann-json3-dev wixl msitools
  librsvg2-bin libxml2-utils
)

kelvaro_log() { printf '== %s\n' "$*" >&2; }

kelvaro_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

kelvaro_ensure_packages() {
  local missing=() pkg
  for pkg in "${KELVARO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    kelvaro_log "installing ${missing[*]}"
    kelvaro_as_root apt-get update -qq
    kelvaro_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
  kelvaro_ensure_locales
}

# The window is tested in a Simplified-Chinese, an English, a
# Traditional-Chinese and a Japanese system; Wine takes its code page and
# language from LANG and LC_ALL.
KELVARO_LOCALES=(zh_CN en_US zh_TW ja_JP)

kelvaro_ensure_locales() {
  local name missing=()
  for name in "${KELVARO_LOCALES[@]}"; do
    locale -a 2>/dev/null | grep -qi "^${name}\.utf-\?8$" || missing+=("$name")
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  kelvaro_log "generating the locales ${missing[*]/%/.UTF-8}"
  for name in "${missing[@]}"; do
    kelvaro_as_root sed -i "s/^# *\(${name}\.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${name}.UTF-8 UTF-8" /etc/locale.gen ||
      echo "${name}.UTF-8 UTF-8" | kelvaro_as_root tee -a /etc/locale.gen >/dev/null
  done
  kelvaro_as_root locale-gen >/dev/null
}

KELVARO_JOBS=$(nproc 2>/dev/null || echo 2)

# kelvaro_build DIR [cmake options...]: configures once and builds.
kelvaro_build() {
  kelvaro_build_from . "$@"
}

# The same for a CMake project of its own inside the tree (the fuzz targets).
kelvaro_build_from() {
  local source=$1 dir=$2; shift 2
  cmake -S "$source" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$KELVARO_JOBS"
}

# kelvaro_build_target DIR TARGET: configures once and builds one target.
kelvaro_build_target() {
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$1" -j "$KELVARO_JOBS" --target "$2"
}

# kelvaro_stage_result PASSED FAILED: a test stage's last line, and its exit
# status (see tools/test.d/README.md).
kelvaro_stage_result() {
  echo "$1 passed, $2 failed"
  [ "$2" -eq 0 ]
}

# The toolchain file counts only when a build folder is first configured;
# given again, CMake warns that it went unused.
# The third-party libraries come from kelvaro_ensure_mingw_deps's prefix.
kelvaro_configure_windows() {
  kelvaro_ensure_mingw_deps || return 1
  local toolchain=()
  [ -f build/windows/CMakeCache.txt ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake)
  cmake -S . -B build/windows -DCMAKE_BUILD_TYPE=RelWithDebInfo "${toolchain[@]}" \
    -DKELVARO_MINGW_DEPS="$KELVARO_MINGW_DEPS_PREFIX" "$@" >/dev/null
}

kelvaro_build_windows() {
  kelvaro_configure_windows "$@" && cmake --build build/windows -j "$KELVARO_JOBS"
}

source "$(dirname "${BASH_SOURCE[0]}")/mingw_deps.sh"

# A Wine prefix of the project's own (or the one given), made once; Wine is
# told never to offer Mono or Gecko and never to open its crash dialog.
kelvaro_wine_env() {
  export WINEPREFIX="${1:-$PWD/build/wineprefix}"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    kelvaro_log "creating the Wine prefix in $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1 || true
    wineserver -w || true
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
    wineserver -w || true
  fi
  kelvaro_wine_window_settings
}

# What the window program needs to look as it does on Windows, also in a bare
# X server: Wine's own Tahoma and Marlett from fonts-wine, which draw
# captions and caption buttons (the prefix does not find them where Debian
# installs them, and without Marlett the buttons show the letters "0 1 r"
# that stand for their glyphs; copied on every call, so a prefix made before
# fonts-wine was installed gets them too); the
# Chinese fonts of Windows replaced by WenQuanYi Micro Hei: the dialogs'
# own "Microsoft YaHei UI" and the SimSun that stands in for it (and for
# "MS Shell Dlg" in a Chinese locale), so every locale draws the dialogs
# with the same glyphs; and window frames drawn by Wine
# itself, since there may be no window manager to draw them. The window
# tests' own windows are unmanaged: without a window manager Wine waits two
# seconds for one whenever a managed window is hidden. Done once per prefix;
# a new stamp name makes a changed list apply again.
kelvaro_wine_window_settings() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" font
  mkdir -p "$fonts"
  for font in marlett.ttf tahoma.ttf tahomabd.ttf; do
    if [ -f "/usr/share/wine/fonts/$font" ] && [ ! -f "$fonts/$font" ]; then
      cp "/usr/share/wine/fonts/$font" "$fonts/"
    fi
  done
  local stamp="$WINEPREFIX/.kelvaro-window-settings-3"
  [ -f "$stamp" ] && return 0
  local reg="$WINEPREFIX/kelvaro-window-settings.reg"
  printf '%s\r\n' 'REGEDIT4' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"SimSun"="WenQuanYi Micro Hei"' '"NSimSun"="WenQuanYi Micro Hei"' \
    '"Microsoft YaHei UI"="WenQuanYi Micro Hei"' '"Microsoft YaHei"="WenQuanYi Micro Hei"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Decorated"="N"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\AppDefaults\kelvaro_win32_library_tests.exe\X11 Driver]' '"Managed"="N"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\AppDefaults\kelvaro_window_tests.exe\X11 Driver]' '"Managed"="N"' >"$reg"
  if wine reg import "$(winepath -w "$reg")" >/dev/null 2>&1; then
    wineserver -w || true
    touch "$stamp"
  else
    kelvaro_log "could not apply the window settings to the Wine prefix"
  fi
}

# Starts Xvfb on a free display unless one is usable already, and waits until
# it answers.
kelvaro_ensure_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  # Xvfb picks a free display itself and writes its number when it accepts
  # connections; it also clears the locks of servers that have died, which
  # a display list of our own would take for servers still running.
  local number_file i
  number_file=$(mktemp)
  Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$number_file" 2>/dev/null &
  KELVARO_XVFB_PID=$!
  for i in $(seq 1 150); do
    if [ -s "$number_file" ]; then
      export DISPLAY=":$(head -n 1 "$number_file")"
      rm -f "$number_file"
      xdpyinfo >/dev/null 2>&1 && return 0
      break
    fi
    kill -0 "$KELVARO_XVFB_PID" 2>/dev/null || break
    sleep 0.2
  done
  rm -f "$number_file"
  kill "$KELVARO_XVFB_PID" 2>/dev/null || true
  kelvaro_log "no X display could be started"
  return 1
}
