#!/usr/bin/env bash
# kelvaro-query --import-cptond as a rider runs it: a small city's bus and
# metro folders (tests/fixtures/cptond/small_city, written with shapelib)
# converted into one file compared byte for byte, the summary on standard
# error, a query over the result, and the promise about the output file. The
# Windows build runs under Wine.
# Arguments: the kelvaro-query binary, the source folder.
set -u
tool=$1
src=$(realpath "$2")
city="$src/tests/fixtures/cptond/small_city"
source "$2/tests/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$windows" -eq 1 ]; then export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8; else export LANG=C.UTF-8; fi

# Folders whose names a console code page cannot spell all of.
mkdir -p "$work/数据 集"
cp -r "$city/bus" "$work/数据 集/公交 Bus"
cp -r "$city/metro" "$work/数据 集/地铁·Метро"
bus="$work/数据 集/公交 Bus"
metro="$work/数据 集/地铁·Метро"

err=$(tool --import-cptond "$(p "$bus")" "$(p "$metro")" -o "$(p "$work/city.txt")" 2>&1); status=$?

expected=$(printf '%s\r\n' '1(火车站--大学城) 火车站 人民广场 市政府 大学城' '1(大学城--火车站) 大学城 市政府 人民广场 火车站' \
  '2 东湖_公园 人民广场 临时站 西门' '5 大学城 临时站_2 软件园?' '地铁1号线 火车站 西门 机场' | iconv -f UTF-8 -t GBK | od -An -tx1)
check "bus and metro: status" 0 "$status"
check "bus and metro: summary" "kelvaro-query: 转换完成：线路 5 条，跳过线路 1 条（不到两个站），停运线路 1 条，站点 10 个，按距离分开的同名站名 1 个，换成“?”的字符 1 个，没有 stop_id 的记录 2 条。" "$err"
check "bus and metro: GBK with CR LF" "$expected" "$(od -An -tx1 <"$work/city.txt")"
check "nothing else left beside the file but its coordinates" "city.geojson city.txt 数据 集" "$(ls "$work" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"

tool --import-cptond "$(p "$bus")" "$(p "$metro")" >"$work/stdout.txt" 2>/dev/null
check "to standard output: the same bytes" "$expected" "$(od -An -tx1 <"$work/stdout.txt")"

if [ "$windows" -eq 0 ]; then
  check "a query over the file: bus to metro" "2 路到 西门 转 地铁1号线 路可达" \
    "$(tool "$work/city.txt" '东湖_公园' '机场' 2>&1)"
  check "a query over the file: a metro station shared with the bus" "地铁1号线 路可直达" \
    "$(tool "$work/city.txt" '火车站' '机场' 2>&1)"
fi

utf8=$(tool --import-cptond "$(p "$bus")" --encoding UTF-8 2>/dev/null | tail -n 1)
check "UTF-8 output keeps every character" "$(printf '5 大学城 临时站_2 软件园🚌\r')" "$utf8"

# Errors: the message names the folder or the file and record; an existing
# output file keeps its bytes.
printf 'old bytes\n' >"$work/kept.txt"
cp -r "$bus" "$work/bad"
head -c 1500 "$bus/sc_bus_stops.dbf" >"$work/bad/sc_bus_stops.dbf"
err=$(tool --import-cptond "$(p "$work/bad")" -o "$(p "$work/kept.txt")" 2>&1); status=$?
check "cut short: status" 1 "$status"
check "cut short: message" "kelvaro-query: “$(p "$work/bad")/sc_bus_stops.dbf” 第 3 条记录：文件不完整，读不到这条记录。" "$err"
check "cut short: existing file untouched" "old bytes" "$(cat "$work/kept.txt")"

rm "$work/bad/sc_bus_stops.dbf"
err=$(tool --import-cptond "$(p "$bus")" "$(p "$work/bad")" 2>&1 >/dev/null); status=$?
check "no stops layer: status" 1 "$status"
check "no stops layer: message" "kelvaro-query: 文件夹“$(p "$work/bad")”中没有 *_stops.dbf 文件。" "$err"

err=$(tool --import-cptond "$(p "$work/none")" 2>&1 >/dev/null); status=$?
check "missing folder: status" 1 "$status"
check "missing folder: message" "kelvaro-query: 无法读取文件夹“$(p "$work/none")”：文件夹不存在。" "$err"

err=$(tool --import-cptond "$(p "$bus")" -o "$(p "$bus/sc_bus_stops.dbf")" 2>&1); status=$?
check "a layer as output: status" 1 "$status"
check "a layer as output: message" "kelvaro-query: 输出文件不能是 CPTOND 数据自己的文件：“$(p "$bus/sc_bus_stops.dbf")”。" "$err"
check "a layer as output: layer kept" "$(od -An -tx1 <"$city/bus/sc_bus_stops.dbf" | md5sum)" "$(od -An -tx1 <"$bus/sc_bus_stops.dbf" | md5sum)"

# Hostile layers: a shape file of zero bytes beside a valid index, a dBase
# header claiming 2^31 records, and (natively) a FIFO named like each file a
# layer is read from, which would block the open forever.
hostile() {
  rm -rf "$work/hostile"; cp -r "$bus" "$work/hostile"
}
hostile; head -c 1000 /dev/zero >"$work/hostile/sc_bus_stops.shp"
err=$(tool --import-cptond "$(p "$work/hostile")" -o "$(p "$work/kept.txt")" 2>&1); status=$?
check "a .shp of zero bytes: status" 1 "$status"
check "a .shp of zero bytes: message" "kelvaro-query: “$(p "$work/hostile")/sc_bus_stops.shp”：不是 shape 文件，或者文件不完整，或者缺少同名的 .shx 文件。" "$err"
hostile; printf '\000\000\000\200' | dd of="$work/hostile/sc_bus_stops.dbf" bs=1 seek=4 conv=notrunc 2>/dev/null
err=$(tool --import-cptond "$(p "$work/hostile")" -o "$(p "$work/kept.txt")" 2>&1); status=$?
check "2^31 records claimed: status" 1 "$status"
check "2^31 records claimed: message" "kelvaro-query: “$(p "$work/hostile")/sc_bus_stops.dbf” 第 19 条记录：文件不完整，读不到这条记录。" "$err"
if [ "$windows" -eq 0 ]; then
  for name in sc_bus_stops.dbf sc_bus_stops.shp sc_bus_stops.shx sc_bus_stops.cpg sc_bus_routes.dbf sc_bus_stops_unique.dbf; do
    hostile; rm "$work/hostile/$name"; mkfifo "$work/hostile/$name"
    err=$(timeout 20 "$tool" --import-cptond "$work/hostile" -o "$work/kept.txt" 2>&1); status=$?
    check "a FIFO as $name: status" 1 "$status"
    check "a FIFO as $name: message" "kelvaro-query: “$work/hostile/$name”：不是普通的文件（而是管道、设备等），不能作为图层读取。" "$err"
  done
fi
check "hostile layers: existing file untouched" "old bytes" "$(cat "$work/kept.txt")"

tool --import-cptond "$(p "$bus")" --encoding NO-SUCH >/dev/null 2>&1; check "unknown encoding" 2 $?
tool --import-cptond >/dev/null 2>&1; check "no folder is wrong usage" 2 $?

finish
