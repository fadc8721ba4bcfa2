#!/usr/bin/env bash
# kelvaro-query on the sample saved in GBK, UTF-8 with and without a
# byte-order mark, UTF-16 LE and BE with one: the same answers and the same
# dump; a file in a folder whose name has characters outside GBK and outside
# the locale's code page; a malformed UTF-8 line named on standard error with
# status 1, also in a file judged UTF-8 by its start with a stray byte near
# its end; --encoding forcing the bytes to be kept; and (natively) a UTF-8
# file read through a pipe. The Windows build runs under Wine, where output
# redirected to a file is the loaded text's GB18030.
# Arguments: the kelvaro-query binary, the source folder.
set -u
tool=$1
src=$2
source "$2/tests/check.sh"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

windows=0
case $tool in *.exe) windows=1; export WINEDEBUG=${WINEDEBUG:--all} ;; esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

winpath() { local path; path=$(realpath -m "$1"); printf 'Z:%s' "${path//\//\\}"; }

# run FILE ARGS...: the tool on a data file (after the options, before the
# query texts); stdout in $out, stderr in $err, the status in $status, all
# as UTF-8 without CR.
run() {
  local file=$1; shift
  local options=() texts=()
  while [ $# -gt 0 ] && [ "${1#--}" != "$1" ]; do
    options+=("$1")
    [ "$1" = --encoding ] && { options+=("$2"); shift; }
    shift
  done
  texts=("$@")
  if [ "$windows" -eq 1 ]; then
    timeout 60 wine "$tool" "${options[@]}" "$(winpath "$file")" "${texts[@]}" >"$work/out" 2>"$work/err"
    status=$?
    for f in "$work/out" "$work/err"; do
      iconv -c -f GB18030 -t UTF-8 "$f" | tr -d '\r' >"$f.utf8"; mv "$f.utf8" "$f"
    done
  else
    timeout 60 "$tool" "${options[@]}" "$file" "${texts[@]}" >"$work/out" 2>"$work/err"
    status=$?
  fi
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

answered() {  # answered NAME: status 0, nothing on stderr
  check "$1: status" 0 "$status"
  check "$1: error output" "" "$err"
}

# --- one network in every encoding --------------------------------------------
sample=$src/samples/bus.txt
iconv -f GBK -t UTF-8 "$sample" >"$work/utf8.txt"
{ printf '\xEF\xBB\xBF'; cat "$work/utf8.txt"; } >"$work/utf8_bom.txt"
{ printf '\xFF\xFE'; iconv -f UTF-8 -t UTF-16LE "$work/utf8.txt"; } >"$work/utf16le.txt"
{ printf '\xFE\xFF'; iconv -f UTF-8 -t UTF-16BE "$work/utf8.txt"; } >"$work/utf16be.txt"

run "$sample" 火车站 机场
answered "GBK query"
expected_answer=$out
check "GBK answer" "1 路到 人民广场 转 2 路到 西门 再转 3 路可达" "$expected_answer"
run "$sample" --dump
expected_dump=$out
for saved in utf8 utf8_bom utf16le utf16be; do
  run "$work/$saved.txt" 火车站 机场
  answered "$saved query"
  check "$saved answer" "$expected_answer" "$out"
  run "$work/$saved.txt" --dump
  answered "$saved dump"
  check "$saved dump" "$expected_dump" "$out"
done

# --- a folder named with characters outside GBK and the locale's code page ----
far="$work/巴士資料_données_한"
mkdir "$far"
cp "$work/utf8.txt" "$far/路线_한.txt"
run "$far/路线_한.txt" '$5' 火车站
answered "far path query"
check "far path answer" "乘本路车到 大学城 站转乘 1 路可达" "$out"
run "$far/没有_한.txt" --dump
check "far path missing: status" 1 "$status"
shown="$far/没有_한.txt"
[ "$windows" -eq 1 ] && shown=$(winpath "$shown")
check "far path missing: message" "kelvaro-query: 无法读取数据文件“$shown”：文件不存在。" "$err"

# --- malformed text: the line is named and the tool ends with status 1 --------
{ printf '\xEF\xBB\xBF'; printf '1 甲 乙\n2 乙 丙\n3 丙 \xFF 丁\n4 丁 戊\n'; } >"$work/malformed.txt"
run "$work/malformed.txt" 甲 丙
check "malformed: status" 1 "$status"
check "malformed: message" "kelvaro-query: 数据文件第 3 行不是有效的 UTF-8 文本，读到此行为止。" "$err"
check "malformed: no answer" "" "$out"
{ printf '\xFF\xFE'; printf '1 甲\n2 ' | iconv -f UTF-8 -t UTF-16LE; printf '\x00\xDC\n\x00'; } >"$work/malformed16.txt"
run "$work/malformed16.txt" --dump
check "malformed UTF-16: status" 1 "$status"
check "malformed UTF-16: message" "kelvaro-query: 数据文件第 2 行不是有效的 UTF-16 文本，读到此行为止。" "$err"

# --- the start decides: a stray byte near the end of a UTF-8 file ---------------
# The sample's lines before it hold far more than 8 characters beyond ASCII.
{ cat "$work/utf8.txt"; printf '6 \xB3\xA1 机场\n7 A B\n'; } >"$work/stray.txt"
run "$work/stray.txt" 火车站 机场
check "stray byte at the end: status" 1 "$status"
check "stray byte at the end: message" "kelvaro-query: 数据文件第 5 行不是有效的 UTF-8 文本，读到此行为止。" "$err"
# Seven characters beyond ASCII before the stray byte: GBK, as it always was
# (as UTF-8 the line would end the load with status 1).
printf '1 一二三四五六七 \xB3\xA1\n' >"$work/seven.txt"
run "$work/seven.txt" --dump
answered "seven characters then a stray byte: read as GBK"

# --- --encoding forces the reading ----------------------------------------------
run "$work/utf8.txt" --encoding GBK 火车站 机场
answered "forced GBK"
check "forced GBK: the UTF-8 names are not GBK's" "无法查到合适的路线！" "$out"
run "$sample" --encoding UTF-8 火车站 机场
check "forced UTF-8 on GBK: status" 1 "$status"
check "forced UTF-8 on GBK: message" "kelvaro-query: 数据文件第 1 行不是有效的 UTF-8 文本，读到此行为止。" "$err"

# --- a pipe is read once, as every file is -----------------------------------------
if [ "$windows" -eq 0 ]; then
  out=$(cat "$work/utf8.txt" | timeout 60 "$tool" --dump /dev/stdin 2>&1)
  check "UTF-8 through a pipe" "$expected_dump" "$out"
  out=$(cat "$work/stray.txt" | timeout 60 "$tool" --dump /dev/stdin 2>&1 >/dev/null; echo "status $?")
  check "a stray byte through a pipe" "kelvaro-query: 数据文件第 5 行不是有效的 UTF-8 文本，读到此行为止。"$'\n'"status 1" "$out"
fi

finish
