#!/usr/bin/env bash
# kelvaro-query --find: pinyin queries on the sample and on Guangzhou's
# network (the first lines a rider would see), a text that is not pinyin,
# the encoding rules and the exit statuses.
# Arguments: the kelvaro-query binary, the source folder.
set -u
tool=$1
source "$2/tests/check.sh"
sample=$2/samples/bus.txt
guangzhou=$2/../shared/data/guangzhou_bus.txt
export LANG=C.UTF-8 LC_ALL=C.UTF-8

check "rmgc on the sample" "人民广场" "$("$tool" --find rmgc "$sample")"
check "by position, then length" "$(printf '%s\n' 植物园 市政府 火车站 体育中心)" "$("$tool" --find z "$sample")"
check "a route by its name" '$5' "$("$tool" --find 5 "$sample")"
check "beginning as typed" "$(printf '%s\n' 大学城)" "$("$tool" --find 大学 "$sample")"
check "route marker as typed" "$(printf '%s\n' '$1' '$2' '$3' '$5')" "$("$tool" --find '$' "$sample")"
out=$("$tool" --find xyz "$sample"); status=$?
check "nothing found" "" "$out"
check "nothing found is an answer" 0 "$status"
check "raw bytes" "$(printf '人民广场\n' | iconv -f UTF-8 -t GBK | od -An -tx1)" \
  "$("$tool" --raw --find 'R M G C' "$sample" | od -An -tx1)"
LC_ALL=C "$tool" --find 大学 "$sample" >/dev/null 2>&1; check "unconvertible TEXT" 2 $?
"$tool" --find >/dev/null 2>&1; check "--find without a text" 2 $?
"$tool" --find rm >/dev/null 2>&1; check "--find without a data file" 2 $?

if [ -f "$guangzhou" ]; then
  check "Guangzhou rmgc" "人民广场(图书馆)站" "$("$tool" --find rmgc "$guangzhou")"
  check "Guangzhou renmin" "$(printf '%s\n' 人民南路 人民中路 人民北路)" \
    "$("$tool" --find renmin "$guangzhou" | head -n 3)"
  check "Guangzhou gzhcz" "$(printf '%s\n' 广州城职院 广州火车站总站 '广州火车站(草暖公园)总站')" \
    "$("$tool" --find gzhcz "$guangzhou" | head -n 3)"
  check "Guangzhou tyzx" "$(printf '%s\n' 体育中心 桃园中学 体育中心1)" \
    "$("$tool" --find tyzx "$guangzhou" | head -n 3)"
  check "Guangzhou cjl" "$(printf '%s\n' 陈家林 茶滘路 长江路口)" "$("$tool" --find cjl "$guangzhou" | head -n 3)"
  check "Guangzhou B1" "$(printf '%s\n' '$B11路(员村总站--岑村总站)' '$B11路(岑村总站--员村总站)')" \
    "$("$tool" --find B1 "$guangzhou" | head -n 2)"
else
  echo "skipped the Guangzhou checks: $guangzhou is absent"
fi
finish
