#!/usr/bin/env bash
# kelvaro-query answering queries as riders and scripts run it: the example
# network's station queries in the terminal's encoding and in the file's own
# bytes, a batch from standard input, and the exit statuses.
# Arguments: the kelvaro-query binary, the source folder.
set -u
tool=$1
data=$2/tests/fixtures/five_routes.txt
source "$2/tests/check.sh"
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }

export LANG=C.UTF-8 LC_ALL=C.UTF-8

out=$("$tool" "$data" 乙 丙); status=$?
check "direct lines" "$(printf '5 路可直达\n2 路可直达')" "$out"
check "answered status" 0 "$status"

out=$("$tool" --max-changes 3 "$data" 甲 戊)
check "three changes" "$(printf '%s\n' '1 路到 乙 转 5 路到 丙 转 3 路到 丁 再转 4 路可达' \
  '1 路到 乙 转 2 路到 丙 转 3 路到 丁 再转 4 路可达')" "$out"

out=$("$tool" "$data" 甲 戊); status=$?
check "beyond the default limit" "无法查到合适的路线！" "$out"
check "a message is an answer" 0 "$status"

# --raw: the arguments are the file's bytes and so is the answer; every line
# still ends with LF alone.
expected=$({ gbk '1 路到 乙 转 5 路可达'; printf '\n'; gbk '1 路到 乙 转 2 路可达'; printf '\n'; } | od -An -tx1)
actual=$("$tool" --raw --max-changes 1 "$data" "$(gbk 甲)" "$(gbk 丙)" | od -An -tx1)
check "raw answer bytes" "$expected" "$actual"

errors=$(mktemp)
out=$(printf '甲\t乙\r\n甲 乙\n$1\t$4\n' | "$tool" --batch "$data" 2>"$errors"); status=$?
check "batch answers" "$(printf '1 路可直达\n\n无法查到合适的路线！\n')" "$out"
check "batch error" "kelvaro-query: line 2: no TAB between START and END" "$(cat "$errors")"
check "batch with a bad line" 2 "$status"
rm -f "$errors"

err=$(LC_ALL=C "$tool" "$data" 甲 乙 2>&1 >/dev/null); status=$?
check "unconvertible START status" 2 "$status"
case $err in
  "kelvaro-query: START "*" cannot be converted from ANSI_X3.4-1968 to GB18030") ;;
  *) check "unconvertible START message" "kelvaro-query: START ... cannot be converted" "$err" ;;
esac

"$tool" "$data" 甲 >/dev/null 2>&1; check "END missing" 2 $?
"$tool" --max-changes 5 "$data" 甲 乙 >/dev/null 2>&1; check "limit 5" 2 $?
"$tool" --encoding NO-SUCH "$data" 甲 乙 >/dev/null 2>&1; check "unknown encoding" 2 $?
"$tool" /nonexistent/bus.txt 甲 乙 >/dev/null 2>&1; check "unreadable file" 1 $?

finish
