#!/usr/bin/env bash
# kelvaro-query as a data maintainer runs it: --dump in the terminal's
# encoding, and the exit statuses and messages of unreadable files and wrong
# usage. Arguments: the kelvaro-query binary, the source folder.
set -u
tool=$1
src=$2
source "$2/tests/check.sh"

out=$(LANG=C.UTF-8 "$tool" --dump "$src/samples/bus.txt" | head -n 1)
check "utf-8 dump" "$(printf '1\t火车站\t人民广场\t市政府\t体育中心\t大学城')" "$out"

raw=$("$tool" --dump --raw "$src/samples/bus.txt" | head -n 1 | iconv -f GBK -t UTF-8)
check "raw dump is GBK" "$out" "$raw"

err=$(LANG=C.UTF-8 "$tool" --dump /nonexistent/数据/bus.txt 2>&1 >/dev/null); status=$?
check "missing file status" 1 "$status"
check "missing file message" "kelvaro-query: 无法读取数据文件“/nonexistent/数据/bus.txt”：文件不存在。" "$err"

dir=$(mktemp -d)
err=$(LANG=C.UTF-8 "$tool" --dump "$dir" 2>&1 >/dev/null); status=$?
check "folder status" 1 "$status"
check "folder message" "kelvaro-query: 无法读取数据文件“$dir”：这是一个文件夹，不是文件。" "$err"
rmdir "$dir"

"$tool" --dump >/dev/null 2>&1; check "no file is wrong usage" 2 $?
"$tool" --max-changes 4 a b c >/dev/null 2>&1; check "limit 4 is wrong usage" 2 $?
"$tool" --frobnicate x >/dev/null 2>&1; check "unknown option" 2 $?
"$tool" --help >/dev/null; check "help" 0 $?

finish
