#!/usr/bin/env bash
# kelvaro-query on very large data files: a 100 MB file, a single line of
# 20 MB (as many stations and as one long name), and a small file of many
# routes through one station. Each must load in reasonable time (a hang
# fails after three minutes), answer without crashing, leave the file as it
# was, and keep its memory within a small multiple of the file size; the
# figures are printed. Arguments: the kelvaro-query binary, the source
# folder. The files are made in the temporary folder and removed.
set -u
tool=$1
src=$2
source "$2/tests/check.sh"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
# A hang, or time that grows with the square of a line, fails after this.
time_limit=180

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fingerprint() { echo "$(sha256sum <"$1") $(stat -c '%s %Y' "$1")"; }

# measure NAME FACTOR FILE ARGS...: runs the tool under GNU time; the answer
# goes to $work/out, the status to $status; checks the time limit, that the
# maximum resident set stays within FACTOR times the file's size (FACTOR 0:
# no bound, the figure is only printed) and that the file is unchanged, and
# prints the figures. Answers 1 when the tool has not finished in time.
measure() {
  local name=$1 max_rss_factor=$2 file=$3; shift 3
  touch -d '2001-02-03 04:05:06' "$file"
  local before size
  before=$(fingerprint "$file")
  size=$(stat -c %s "$file")
  # Address space capped well above the bound, so that a run that would
  # take the machine's memory ends early instead (the cap is in KB).
  local cap_factor=$max_rss_factor
  [ "$cap_factor" -eq 0 ] && cap_factor=16
  local cap_kb=$(( (size * cap_factor * 2) / 1024 + 524288 ))
  status=0
  (ulimit -v "$cap_kb"; exec timeout "$time_limit" /usr/bin/time -f '%M %e' -o "$work/time" "$tool" "$@") \
    >"$work/out" 2>"$work/err" || status=$?
  if [ "$status" -eq 124 ]; then
    echo "FAIL $name: not finished after $time_limit s"
    fail=1
    return 1
  fi
  if [ "$status" -ge 128 ] || grep -q '^Command terminated by signal' "$work/time"; then
    echo "FAIL $name: the tool crashed ($(grep -m1 'signal' "$work/time"); $(head -c 300 "$work/err"))"
    fail=1
    return 1
  fi
  check "$name: status" 0 "$status"
  check "$name: error output" "" "$(head -c 2000 "$work/err")"
  check "$name: file untouched" "$before" "$(fingerprint "$file")"
  local rss_kb seconds
  read -r rss_kb seconds < <(tail -n 1 "$work/time")
  awk -v n="$name" -v kb="$rss_kb" -v s="$seconds" -v size="$size" \
    'BEGIN { printf "%s: %.1f MB file, max RSS %.1f MB (%.2f x the file), %s s\n", n, size / 1048576, kb / 1024, kb * 1024 / size, s }'
  if [ "$max_rss_factor" -ne 0 ] && [ $((rss_kb * 1024)) -gt $((size * max_rss_factor)) ]; then
    echo "FAIL $name: max RSS ${rss_kb} KB is more than $max_rss_factor x the file"
    fail=1
  fi
}

# --- a 100 MB file: a real network (or the sample) over and over ----------
# Each copy's names get the copy's number, so the copies are separate
# networks of real shape, as in a file for a whole province.
network="$src/../shared/data/guangzhou_bus.txt"
# Memory is bounded for a real network only: the sample's lines are a few
# dozen bytes, so a file of them measures the cost of a route, not of a
# network of real shape. The file is still loaded, answered and timed.
rss_bound=4
if [ ! -f "$network" ]; then
  echo "skip the 100 MB file's memory bound: $network is absent, the file is made of samples/bus.txt"
  network="$src/samples/bus.txt"
  rss_bound=0
fi
# A copy grows by its number's "_NNN" on every name.
copy_size=$(( $(stat -c %s "$network") + 4 * $(wc -w <"$network") ))
copies=$(( (104 * 1024 * 1024 + copy_size - 1) / copy_size ))
big="$work/big.txt"
LC_ALL=C awk -v copies="$copies" '{ sub(/\r$/, ""); line[NR] = $0 }
  END {
    for (k = 1; k <= copies; k++)
      for (i = 1; i <= NR; i++) {
        n = split(line[i], field, " ")
        text = field[1] "_" k
        for (j = 2; j <= n; j++) text = text " " field[j] "_" k
        print text
      }
  }' "$network" >"$big"
# Two stations of the first route of the last copy: the answer is the one the
# network alone gives, so every copy was read.
first_line=$(head -n 1 "$network" | tr -d '\r')
station_a=$(cut -d ' ' -f 2 <<<"$first_line")
station_b=$(cut -d ' ' -f 3 <<<"$first_line")
single=$("$tool" --raw "$network" "$station_a" "$station_b" | wc -l)
# Each name's bytes are kept once, shared by its occurrences; the table and
# the search index hold references and ids: within 4 times the file, after a
# query at the highest transfer limit.
measure "100 MB file" "$rss_bound" "$big" --raw --max-changes 3 "$big" "${station_a}_$copies" "${station_b}_$copies" &&
  check "100 MB file: the last copy answers" "$single" "$(wc -l <"$work/out")"
rm -f "$big"

# --- many routes through one station ----------------------------------------
# 20,000 routes that all stop at one hub: a file of a third of a megabyte.
# Any two of them meet there, so whatever were kept per pair of meeting
# routes would grow with the square of the file.
hub="$work/hub.txt"
seq 1 20000 | awk '{ print "R" $1, "hub", "s" $1 }' >"$hub"
# The bound is what a pair list would break by far; at a third of a megabyte
# the process's own few megabytes of code and library already make up ten
# times the file, hence a larger factor than for the big files.
measure "20,000 routes through one station" 64 "$hub" "$hub" s1 s2 &&
  check "one station: the change at the hub" "R1 路到 hub 转 R2 路可达" "$(cat "$work/out")"
rm -f "$hub"

# --- one line of 20 MB: many stations, then a single name ----------------------
line="$work/line.txt"
{ printf 'R'; seq -f ' s%.0f' 1 2400000 | tr -d '\n'; printf '\n'; } >"$line"
# 2.4 million different names of 8 bytes: each costs its own buffer, its
# reference in the route, the loader's table of names met and its place in
# the index.
if measure "20 MB line of stations" 64 "$line" "$line" s1 s2400000; then
  check "20 MB line: first and last station on the route" "R 路可直达" "$(cat "$work/out")"
else
  echo "  (time that grows with the square of the line's length: each station of a line copies and trims the rest of it)"
fi

head -c 20971520 /dev/zero | tr '\0' 'x' >"$line"
# One name held by the line read, the route and the listing.
measure "20 MB name" 12 "$line" --stations "$line" &&
  check "20 MB name: one station" 1 "$(wc -l <"$work/out")"
rm -f "$line"

finish
