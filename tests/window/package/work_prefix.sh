# Sourced by the package tests: a new work folder ($work) for a new Wine
# prefix ($prefix, inside it), both removed on exit, the prefix's server
# stopped first.
work=$(mktemp -d)
prefix=$work/wineprefix
remove_work_prefix() {
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1
  rm -rf "$work"
}
trap remove_work_prefix EXIT
