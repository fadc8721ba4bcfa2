#!/usr/bin/env bash
# `cmake --install` as a Linux user runs it: kelvaro-query lands in bin/ and
# answers --version, and its manual page lands in share/man/man1, renders
# without a warning and documents every option that --help lists.
# Arguments: the build folder, the version.
set -u
build=$1
version=$2
# shellcheck source=../check.sh
source "$(dirname "$0")/../check.sh"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

tool=$prefix/bin/kelvaro-query
page=$prefix/share/man/man1/kelvaro-query.1
check "installed --version" "kelvaro-query $version" "$("$tool" --version)"
[ -f "$page" ] || { echo "FAIL: no manual page at $page"; exit 1; }

if ! command -v man >/dev/null; then
  echo "skipped: rendering the manual page (man-db is not installed)"
else
  rendered=$(MANWIDTH=80 LANG=C.UTF-8 man --warnings -l "$page" 2>"$prefix/warnings")
  check "groff warnings" "" "$(cat "$prefix/warnings")"
  case $rendered in *"Kelvaro $version"*) ;; *) check "the version in the page" "Kelvaro $version" "" ;; esac
  for option in $("$tool" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$rendered" || check "the page documents $option" "$option" ""
  done
fi

finish
