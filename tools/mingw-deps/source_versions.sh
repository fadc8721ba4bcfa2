#!/usr/bin/env bash
# Prints the versions of a Debian source package that apt's lists name,
# newest first (needs deb-src entries; see kelvaro_ensure_deb_src).
set -euo pipefail
sorted=()
for version in $(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u); do
  index=${#sorted[@]}
  while [ "$index" -gt 0 ] && dpkg --compare-versions "$version" gt "${sorted[index - 1]}"; do
    sorted[index]=${sorted[index - 1]}
    index=$((index - 1))
  done
  sorted[index]=$version
done
[ "${#sorted[@]}" -gt 0 ] && printf '%s\n' "${sorted[@]}"
