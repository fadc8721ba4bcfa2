#!/usr/bin/env bash
# kelvaro-query on data files as they turn up in real life: random binary
# bytes, NUL bytes inside a line, a lone GBK lead byte at the end of a line
# and of the file, 0x1A first, a folder, a missing file, a file the user may
# not read, a path with Chinese characters and blanks. Each is answered or
# refused with a message naming the file and the reason, none crashes or
# hangs, and every load leaves the file's bytes and modification time as
# they were. The Windows build runs under Wine.
# Arguments: the kelvaro-query binary, the source folder.
set -u
tool=$1
src=$2
source "$2/tests/check.sh"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

windows=0
case $tool in *.exe) windows=1; export WINEDEBUG=${WINEDEBUG:--all} ;; esac

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
dir="$work/公交 数据"
mkdir "$dir"
chmod 755 "$work" "$dir"

gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }
# The Windows path of a file under Wine's drive Z:, the root folder.
winpath() { local path; path=$(realpath -m "$1"); printf 'Z:%s' "${path//\//\\}"; }

# run FILE ARGS...: the tool on a data file (placed after the options and
# before the query texts), with stdout in $out, stderr in $err and the status in $status. A
# hang ends after a minute with status 124. Under Wine the path becomes a
# Windows path, line ends lose their CR, and output other than --raw's
# becomes UTF-8 (the tool writes the data's GBK there).
out_file=$work/out
err_file=$work/err
run() {
  local file=$1; shift
  local options=() texts=()
  while [ $# -gt 0 ] && [ "${1#--}" != "$1" ]; do options+=("$1"); shift; done
  texts=("$@")
  if [ "$windows" -eq 1 ]; then
    timeout 60 wine "$tool" "${options[@]}" "$(winpath "$file")" "${texts[@]}" >"$out_file" 2>"$err_file"
    status=$?
    local convert=(iconv -c -f GBK -t UTF-8)
    case " ${options[*]} " in *" --raw "*) convert=(cat) ;; esac
    for f in "$out_file" "$err_file"; do
      "${convert[@]}" "$f" | tr -d '\r' >"$f.utf8"; mv "$f.utf8" "$f"
    done
  else
    timeout 60 "$tool" "${options[@]}" "$file" "${texts[@]}" >"$out_file" 2>"$err_file"
    status=$?
  fi
  out=$(cat "$out_file")
  err=$(cat "$err_file")
}

# answered NAME: the last run answered: status 0, nothing on stderr (where a
# sanitizer would report).
answered() {
  check "$1: status" 0 "$status"
  check "$1: error output" "" "$err"
}

# refused NAME FILE REASON: the last run ended with status 1 and the message
# that names the file and the reason.
refused() {
  local shown=$2
  [ "$windows" -eq 1 ] && shown=$(winpath "$2")
  check "$1: status" 1 "$status"
  check "$1: message" "kelvaro-query: 无法读取数据文件“$shown”：$3。" "$err"
}

# Records a file's bytes and modification time (set far in the past first,
# so that any write would show), and compares them after the loads.
fingerprint() { echo "$(sha256sum <"$1") $(stat -c '%s %Y' "$1")"; }
declare -A before
keep() { touch -d '2001-02-03 04:05:06' "$1"; before[$1]=$(fingerprint "$1"); }
untouched() { check "$(basename "$1") untouched" "${before[$1]}" "$(fingerprint "$1")"; }

# The number of lines the reading rules give: up to the first 0x1A, LF ends
# a line, and a last line without LF counts unless it is only NUL bytes.
rule_lines() {
  od -An -v -tx1 -w1 "$1" | awk '$1 == "1a" { exit }
    { if ($1 == "0a") { lf++; tail = 0 } else if ($1 != "00") tail = 1 }
    END { print lf + tail }'
}

# --- random binary bytes -----------------------------------------------------
random="$dir/random.bin"
# (the first byte fixed, so that no byte-order mark makes it UTF-16 or UTF-8)
{ printf 'x'; head -c 262143 /dev/urandom; } >"$random"
keep "$random"
run "$random" --dump --raw
answered "random bytes dump"
check "random bytes: one route a line" "$(rule_lines "$random")" "$(tr -cd '\n' <"$out_file" | wc -c)"
run "$random" 甲乙丙丁戊己 庚辛壬癸
answered "random bytes query"
check "random bytes query answer" "无法查到合适的路线！" "$out"
untouched "$random"
if [ "$fail" -ne 0 ]; then
  cp "$random" "${TMPDIR:-/tmp}/kelvaro_hostile_random.bin"
  echo "the random file is kept as ${TMPDIR:-/tmp}/kelvaro_hostile_random.bin"
fi

# --- NUL bytes inside a line: dropped, so no name and no answer stops there;
# a line of NUL bytes alone is an empty line, but after the last line end
# they make no line --------------------------------------------------------
nul="$dir/zero_bytes.txt"  # not nul.txt: Windows reads that name as its null device
{ gbk '1路 火'; printf '\0'; gbk '车站 人民'; printf '\0\0'; gbk '广场 市政府'; printf '\n\0\n'
  gbk '2路 人民广场 机场'; printf '\n\0\0'; } >"$nul"
keep "$nul"
run "$nul" --dump
answered "NUL dump"
check "NUL dump" "$(printf '1路\t火车站\t人民广场\t市政府\n\n2路\t人民广场\t机场')" "$out"
check "NUL dump: one route a line" 3 "$(tr -cd '\n' <"$out_file" | wc -c)"
run "$nul" 火车站 机场
answered "NUL query"
check "NUL query" "1路 路到 人民广场 转 2路 路可达" "$out"
untouched "$nul"

# --- a lone GBK lead byte before LF, before CR LF and at the end of the file --
lead="$dir/lead.txt"
{ gbk '1路 火车站 人民广场 '; printf '\xC8\n'; gbk '2路 人民广场 机场 '; printf '\xC8\r\n'
  gbk '3路 机场 北站 '; printf '\xB3'; } >"$lead"
keep "$lead"
run "$lead" --dump --raw
answered "lone lead byte dump"
expected=$({ gbk '1路	火车站	人民广场	'; printf '\xC8\n'; gbk '2路	人民广场	机场	'; printf '\xC8\n'
  gbk '3路	机场	北站	'; printf '\xB3\n'; } | od -An -tx1)
check "lone lead byte dump bytes" "$expected" "$(od -An -tx1 <"$out_file")"
run "$lead" 火车站 北站
answered "lone lead byte query"
check "lone lead byte query" "1路 路到 人民广场 转 2路 路到 机场 再转 3路 路可达" "$out"
run "$lead" --dump
answered "lone lead bytes in the terminal's encoding"
untouched "$lead"

# --- 0x1A as the first byte: the data ends before it begins -------------------
ctrl_z="$dir/ctrl_z.txt"
{ printf '\x1a'; gbk '1路 火车站 机场'; printf '\n'; } >"$ctrl_z"
keep "$ctrl_z"
run "$ctrl_z" --dump
answered "0x1A first dump"
check "0x1A first: no route" "" "$out"
run "$ctrl_z" 火车站 机场
answered "0x1A first query"
check "0x1A first query" "无法查到合适的路线！" "$out"
untouched "$ctrl_z"

# --- a path with Chinese characters and blanks ---------------------------------
# The same answer as from the sample where it lies.
named="$dir/广州 线路 (新).txt"
cp "$src/samples/bus.txt" "$named"
keep "$named"
run "$src/samples/bus.txt" 火车站 机场
expected=$out
run "$named" 火车站 机场
answered "Chinese path query"
check "Chinese path answer" "$expected" "$out"
case $out in *路可达*) ;; *) check "Chinese path: an itinerary" "...路可达" "$out" ;; esac
untouched "$named"

# --- files that cannot be read: a folder, a missing file, no permission -------
run "$dir" 火车站 机场
refused "folder" "$dir" "这是一个文件夹，不是文件"
run "$dir/没有 这个文件.txt" --dump
refused "missing file" "$dir/没有 这个文件.txt" "文件不存在"

locked="$dir/锁住 的.txt"
cp "$src/samples/bus.txt" "$locked"
chmod 000 "$locked"
if [ "$windows" -eq 1 ]; then
  echo "skipped: read permission under Wine (Wine runs as this user, who owns the file)"
elif [ "$(id -u)" -ne 0 ]; then
  run "$locked" 火车站 机场
  refused "no read permission" "$locked" "没有读取该文件的权限"
elif command -v setpriv >/dev/null && setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$tool"; then
  # root reads any file: run the tool as nobody instead.
  status=0
  timeout 60 setpriv --reuid=nobody --regid=nogroup --clear-groups "$tool" "$locked" 火车站 机场 \
    >"$out_file" 2>"$err_file" || status=$?
  err=$(cat "$err_file")
  refused "no read permission" "$locked" "没有读取该文件的权限"
else
  echo "skipped: no read permission (running as root, and nobody cannot run $tool)"
fi

finish
