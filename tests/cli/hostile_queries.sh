#!/usr/bin/env bash
# kelvaro-query on query texts no picker offers, given in the file's own
# bytes (--raw) through a batch: a megabyte of text, the route marker alone
# or repeated, GBK text cut in the middle of a character, route names with
# and without the marker. Each is answered as the window answers it; none
# crashes. The Windows build runs under Wine.
# Arguments: the kelvaro-query binary, the source folder.
set -u
tool=$1
src=$2
fail=0
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }
winpath() { local path; path=$(realpath -m "$1"); printf 'Z:%s' "${path//\//\\}"; }

data=$src/samples/bus.txt
megabyte=$(head -c 1048576 /dev/zero | tr '\0' 'x')
# One query a line (START TAB END), then the answer the window gives it.
cases=(
  "$megabyte	$(gbk 市政府)"           "$(gbk 无法查到合适的路线！)"
  "$megabyte	$megabyte"               "$(gbk 同一站点！)"
  "\$$megabyte	\$$(gbk 1)"              "$(gbk 输入的线路号错误！)"
  "\$	\$"                              "$(gbk 同一线路！)"
  "\$\$	$(gbk 机场)"                    "$(gbk 输入的线路号错误！)"
  "$(gbk 火车)$(printf '\xD5')	$(gbk 机场)" "$(gbk 无法查到合适的路线！)"
  "$(printf '\xD5')\$1	\$2"              "$(gbk 无法查到合适的路线！)"
  "\$1$(printf '\xC2')	\$2"              "$(gbk 输入的线路号错误！)"
  "1	2"                                "$(gbk 无法查到合适的路线！)"
  "\$1	\$2"                              "$(gbk '在 人民广场 转车')"
  "\$\$\$1	\$2"                          "$(gbk '在 人民广场 转车')"
)
: >"$work/queries"
: >"$work/expected"
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  printf '%s\n' "${cases[i]}" >>"$work/queries"
  printf '%s\n\n' "${cases[i + 1]}" >>"$work/expected"
done

status=0
case $tool in
  *.exe) WINEDEBUG=${WINEDEBUG:--all} timeout 120 wine "$tool" --batch --raw "$(winpath "$data")" <"$work/queries" 2>"$work/err" |
           tr -d '\r' >"$work/out" || status=$? ;;
  *) timeout 120 "$tool" --batch --raw "$data" <"$work/queries" >"$work/out" 2>"$work/err" || status=$? ;;
esac
if [ "$status" -ne 0 ] || [ -s "$work/err" ]; then
  echo "FAIL batch: status $status"
  head -c 2000 "$work/err"
  fail=1
fi
if ! cmp -s "$work/expected" "$work/out"; then
  echo "FAIL answers differ (expected, then got, as UTF-8, long lines cut):"
  iconv -c -f GBK -t UTF-8 "$work/expected" | cut -c1-80
  echo "--"
  iconv -c -f GBK -t UTF-8 "$work/out" | cut -c1-80
  fail=1
fi

[ "$fail" -eq 0 ] && echo "all checks passed"
exit "$fail"
