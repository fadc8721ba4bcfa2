#!/usr/bin/env bash
# kelvaro-query --import-gtfs as a rider runs it: a feed folder and a zip of
# it converted, the summary on standard error, and the promise about the
# output file: whole or not there, an existing file untouched on any error,
# never one of the feed's own files. The Windows build runs under Wine and
# converts the zip alike.
# Arguments: the kelvaro-query binary, the source folder.
set -u
tool=$1
src=$(realpath "$2")
feed="$src/tests/fixtures/gtfs/small_town"
source "$2/tests/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$windows" -eq 1 ]; then export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8; else export LANG=C.UTF-8; fi

expected=$(printf '%s\r\n' '1_1 火车站 人民广场 市政府 Main_St' 'Harbour_Line Main_St_2 港口＄码头 禾?邨 E' \
  '1_3 人民广场 火车站' | iconv -f UTF-8 -t GBK | od -An -tx1)

tool --import-gtfs "$(p "$feed")" >"$work/stdout.txt" 2>"$work/stderr.txt"; status=$?
check "folder to standard output: status" 0 "$status"
check "folder to standard output: GBK with CR LF" "$expected" "$(od -An -tx1 <"$work/stdout.txt")"
check "summary" "kelvaro-query: 转换完成：线路 3 条，跳过线路 1 条（没有经过两个站的车次），站点 8 个，按距离分开的同名站名 1 个，换成“?”的字符 1 个，站点不存在的 stop_times 行 1 行。" \
  "$(cat "$work/stderr.txt")"

mkdir "$work/输出 文件夹"
out="$work/输出 文件夹/小镇.txt"
tool --import-gtfs "$(p "$feed")" -o "$(p "$out")" 2>/dev/null; status=$?
check "to a file: status" 0 "$status"
check "to a file: the same bytes" "$expected" "$(od -An -tx1 <"$out")"
check "to a file: nothing else left in the folder but the coordinates" "小镇.geojson 小镇.txt" "$(ls "$work/输出 文件夹" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"

utf8=$(tool --import-gtfs "$(p "$feed")" --encoding UTF-8 2>/dev/null | head -n 2 | tail -n 1)
check "UTF-8 output keeps every character" "$(printf 'Harbour_Line Main_St_2 港口＄码头 禾𪨶邨 E\r')" "$utf8"

if ! command -v zip >/dev/null; then
  echo "zip not installed: the zip feed is not tried"
else
  (cd "$feed" && zip -q -X "$work/feed.zip" ./*.txt)
  tool --import-gtfs "$(p "$work/feed.zip")" -o "$(p "$work/from_zip.txt")" 2>/dev/null; status=$?
  check "zip: status" 0 "$status"
  check "zip: the same bytes" "$expected" "$(od -An -tx1 <"$work/from_zip.txt")"
  err=$(tool --import-gtfs "$(p "$work/feed.zip")" -o "$(p "$work/feed.zip")" 2>&1); status=$?
  check "the zip itself as output: status" 1 "$status"
  check "the zip itself as output: message" "kelvaro-query: 输出文件不能是 GTFS 数据自己的文件：“$(p "$work/feed.zip")”。" "$err"
  check "the zip itself as output: zip kept" "routes.txt" "$(unzip -Z1 "$work/feed.zip" routes.txt)"
fi

# A bad feed: the message names the table and line; an existing output file
# keeps its bytes and no temporary file is left beside it.
cp -r "$feed" "$work/bad"
printf 'trip_id,arrival_time,departure_time,stop_id,stop_sequence\n1a,,,S1,1\n1a,,,M,two\n' >"$work/bad/stop_times.txt"
printf 'old bytes\n' >"$work/kept.txt"
err=$(tool --import-gtfs "$(p "$work/bad")" -o "$(p "$work/kept.txt")" 2>&1); status=$?
check "bad feed: status" 1 "$status"
check "bad feed: message" "kelvaro-query: stop_times.txt 第 3 行：stop_sequence 不是非负整数：“two”。" "$err"
check "bad feed: existing file untouched" "old bytes" "$(cat "$work/kept.txt")"
check "bad feed: no temporary file" "" "$(ls "$work" | grep -v -x -e kept.txt -e bad -e stdout.txt -e stderr.txt -e '输出 文件夹' -e feed.zip -e from_zip.txt -e from_zip.geojson)"
tool --import-gtfs "$(p "$work/bad")" -o "$(p "$work/never.txt")" 2>/dev/null
check "bad feed: no new file" "no" "$([ -e "$work/never.txt" ] && echo yes || echo no)"

rm "$work/bad/trips.txt"
err=$(tool --import-gtfs "$(p "$work/bad")" 2>&1 >/dev/null); status=$?
check "missing table: status" 1 "$status"
check "missing table: message" "kelvaro-query: GTFS 数据缺少必需的表 trips.txt。" "$err"

err=$(tool --import-gtfs "$(p "$feed")" -o "$(p "$feed/stops.txt")" 2>&1); status=$?
check "a table of the feed as output: status" 1 "$status"
check "a table of the feed as output: message" "kelvaro-query: 输出文件不能是 GTFS 数据自己的文件：“$(p "$feed/stops.txt")”。" "$err"

err=$(tool --import-gtfs "$(p /nonexistent/数据)" 2>&1); status=$?
check "missing feed: status" 1 "$status"
# Windows names the missing folder in the path; POSIX the missing file.
missing=文件不存在; [ "$windows" -eq 1 ] && missing=路径不存在
check "missing feed: message" "kelvaro-query: 无法读取 GTFS 数据“$(p /nonexistent/数据)”：$missing。" "$err"

printf 'not a zip' >"$work/plain.zip"
err=$(tool --import-gtfs "$(p "$work/plain.zip")" 2>&1); status=$?
check "not a zip: status" 1 "$status"
if [ "$windows" -eq 0 ]; then
  check "not a zip: message" "kelvaro-query: 无法读取 GTFS 数据“$(p "$work/plain.zip")”：不是 zip 文件，或 zip 文件已损坏。" "$err"
fi

err=$(tool --import-gtfs "$(p "$feed")" -o "$(p "$work/no such folder/x.txt")" 2>&1); status=$?
check "output folder missing: status" 1 "$status"
# The coordinates file is written first, so its message comes first.
check "output folder missing: message" "kelvaro-query: 无法写入坐标文件“$(p "$work/no such folder/x.geojson")”：文件夹不存在。" "$err"

err=$(tool --import-gtfs "$(p "$feed")" -o "$(p "$work")" 2>&1); status=$?
check "output is a folder: status" 1 "$status"

tool --import-gtfs "$(p "$feed")" --encoding NO-SUCH >/dev/null 2>&1; check "unknown encoding" 2 $?
tool --import-gtfs >/dev/null 2>&1; check "no feed is wrong usage" 2 $?
tool --dump -o x "$src/samples/bus.txt" >/dev/null 2>&1; check "-o only with --import-gtfs" 2 $?
tool --import-gtfs "$(p "$feed")" -o >/dev/null 2>&1; check "-o without a name" 2 $?

# The coordinates file: to --geojson beside standard output, read back by
# the queries; one that cannot be written fails the import and keeps the old
# data file; one that cannot be used is one line, the answer unchanged.
mkdir "$work/coords"
tool --import-gtfs "$(p "$feed")" --geojson "$(p "$work/coords/town.geojson")" >"$work/coords/town.txt" 2>/dev/null
check "--geojson beside standard output: status" 0 $?
check "--geojson: the stations' first feature" \
  '{"type":"Feature","geometry":{"type":"Point","coordinates":[121.517000,25.047833]},"properties":{"name":"火车站"}},' \
  "$(sed -n 2p "$work/coords/town.geojson")"
# The answer is in the data file's encoding, GBK; the native tool writes it
# as the locale's UTF-8 and the Windows one as it is.
as_utf8() { if [ "$windows" -eq 1 ]; then iconv -c -f GBK -t UTF-8; else cat; fi | tr -d '\r'; }
answer=$(tool "$(p "$work/coords/town.txt")" 火车站 市政府 2>/dev/null); status=$?
check "a usable coordinates file: status" 0 "$status"
check "a usable coordinates file: the answer as before" "1_1 路可直达" "$(printf '%s' "$answer" | as_utf8)"
echo 'not json' >"$work/coords/town.geojson"
answer=$(tool "$(p "$work/coords/town.txt")" 火车站 市政府 2>"$work/coords/err"); status=$?
check "an unusable coordinates file: status" 0 "$status"
check "an unusable coordinates file: the answer" "1_1 路可直达" "$(printf '%s' "$answer" | as_utf8)"
check "an unusable coordinates file: one line" \
  "kelvaro-query: 无法使用坐标文件“$(p "$work/coords/town.geojson")”：第 1 行不是有效的 JSON。" "$(tr -d '\r' <"$work/coords/err")"
echo old >"$work/coords/kept.txt"
err=$(tool --import-gtfs "$(p "$feed")" -o "$(p "$work/coords/kept.txt")" --geojson "$(p "$work/coords/none/x.geojson")" 2>&1)
check "coordinates that cannot be written: status" 1 $?
check "coordinates that cannot be written: message" \
  "kelvaro-query: 无法写入坐标文件“$(p "$work/coords/none/x.geojson")”：文件夹不存在。" "$err"
check "coordinates that cannot be written: the data file kept" old "$(cat "$work/coords/kept.txt")"
tool --dump --geojson x "$src/samples/bus.txt" >/dev/null 2>&1; check "--geojson only with an import" 2 $?
tool --import-gtfs "$(p "$feed")" --coords x >/dev/null 2>&1; check "--coords only with queries" 2 $?

finish
