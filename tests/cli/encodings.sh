#!/usr/bin/env bash
# kelvaro-query on the sample saved in GBK, UTF-8 with and without a
# byte-order mark, UTF-16 LE and BE with one and without: the same answers and the same
# dump; a file in a folder whose name has characters outside GBK and outside
# the locale's code page; a malformed UTF-8 line named on standard error with
# status 1, also in a file judged UTF-8 by its start with a stray byte near
# its end; --encoding forcing the bytes to be kept; and (natively) a UTF-8
# file read through a pipe; plain GBK made of characters that are valid
# 2-byte UTF-8 sequences, read as GBK. The Windows build runs under Wine, where output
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

# --- plain GBK whose characters are valid 2-byte UTF-8 (路 C2 B7, 站 D5 BE,
# 沙 C9 B3 ...): read as GBK, never refused -------------------------------------
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }
gbk $'1路 沙头 学院 医院 山头 沙头站 新村\r\n2路 新村 学院\r\n' >"$work/gbk_two_byte.txt"
run "$work/gbk_two_byte.txt" 沙头 学院
answered "GBK of 2-byte-UTF-8 characters"
check "GBK of 2-byte-UTF-8 characters: answer" "1路 路可直达" "$out"
# A generated town: N路(站a--站b) through 站k, nothing but such characters.
for n in $(seq 1 30); do
  gbk "${n}路(站$n--站$((n + 2))) 站$n 站$((n + 1)) 站$((n + 2))"$'\r\n'
done >"$work/gbk_town.txt"
run "$work/gbk_town.txt" 站1 站5
answered "GBK town"
check "GBK town: answer" "1路(站1--站3) 路到 站3 转 3路(站3--站5) 路可达" "$out"

# The importers write GBK by default: a feed named with such characters
# converts to a file that loads back as GBK.
feed="$work/feed_two_byte"
mkdir "$feed"
printf 'route_id,route_short_name,route_long_name,route_type\n1,1路,,3\n' >"$feed/routes.txt"
printf 'route_id,service_id,trip_id\n1,W,t\n' >"$feed/trips.txt"
printf 'stop_id,stop_name,stop_lat,stop_lon\nA,沙头站,23.1,113.2\nB,学院,23.2,113.3\n' >"$feed/stops.txt"
printf 'trip_id,arrival_time,departure_time,stop_id,stop_sequence\nt,,,A,1\nt,,,B,2\n' >"$feed/stop_times.txt"
tool --import-gtfs "$(p "$feed")" -o "$(p "$work/from_gtfs.txt")" 2>/dev/null
check "GTFS import of 2-byte-UTF-8 characters: status" 0 "$?"
run "$work/from_gtfs.txt" 沙头站 学院
answered "GTFS import of 2-byte-UTF-8 characters: loads"
check "GTFS import of 2-byte-UTF-8 characters: answer" "1路 路可直达" "$out"
cat >"$work/two_byte.osm" <<'OSM'
<?xml version="1.0" encoding="UTF-8"?>
<osm version="0.6">
  <node id="1" lat="23.1" lon="113.2"><tag k="name" v="沙头站"/></node>
  <node id="2" lat="23.2" lon="113.3"><tag k="name" v="学院"/></node>
  <relation id="9"><member type="node" ref="1" role="stop"/><member type="node" ref="2" role="stop"/>
    <tag k="type" v="route"/><tag k="route" v="bus"/><tag k="name" v="1路"/></relation>
</osm>
OSM
tool --import-osm "$(p "$work/two_byte.osm")" -o "$(p "$work/from_osm.txt")" 2>/dev/null
check "OSM import of 2-byte-UTF-8 characters: status" 0 "$?"
run "$work/from_osm.txt" 沙头站 学院
answered "OSM import of 2-byte-UTF-8 characters: loads"
check "OSM import of 2-byte-UTF-8 characters: answer" "1 路可直达" "$out"

# --- UTF-16 without a byte-order mark ---------------------------------------------
iconv -f UTF-8 -t UTF-16LE "$work/utf8.txt" >"$work/utf16le_nobom.txt"
iconv -f UTF-8 -t UTF-16BE "$work/utf8.txt" >"$work/utf16be_nobom.txt"
for saved in utf16le_nobom utf16be_nobom; do
  run "$work/$saved.txt" 火车站 机场
  answered "$saved query"
  check "$saved answer" "$expected_answer" "$out"
done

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
