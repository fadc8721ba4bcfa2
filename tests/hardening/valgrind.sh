#!/usr/bin/env bash
# kelvaro-query under valgrind's memcheck: a load, queries of every kind at
# every transfer limit, the listings, a file that cannot be read, and the
# exit. No memory error and no definitely lost byte may show. Arguments: the
# kelvaro-query binary (a build without sanitizers), the source folder.
set -u
tool=$1
src=$2
fail=0
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

if ! command -v valgrind >/dev/null; then
  echo "FAIL valgrind is not installed"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# memcheck NAME EXPECTED_STATUS [INPUT] -- ARGS...: one run; its own status
# must come through, and memcheck's log must be clean.
memcheck() {
  local name=$1 expected=$2 input=/dev/null
  shift 2
  if [ "$1" != "--" ]; then input=$1; shift; fi
  shift
  local status=0
  valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
    --show-leak-kinds=definite --log-file="$work/log" "$tool" "$@" <"$input" >"$work/out" 2>&1 || status=$?
  if [ "$status" -ne "$expected" ] || [ -s "$work/log" ]; then
    echo "FAIL $name: status $status (expected $expected)"
    head -n 40 "$work/log"
    fail=1
  fi
}

# Every kind: station to station at each level, route to route, station to
# route, route to station, and the messages (empty text, same station, same
# route, unknown route, a misplaced marker).
cat >"$work/five.queries" <<'QUERIES'
甲	乙
甲	丙
甲	丁
甲	戊
$1	$4
$1	$3
甲	$4
$1	戊
	乙
甲	甲
$2	$2
$9	$1
甲$	乙
QUERIES
cat >"$work/bus.queries" <<'QUERIES'
火车站	机场
软件园	机场
$1	$3
$5	$3
东湖公园	$5
$3	科技园
QUERIES

for limit in 0 1 2 3; do
  memcheck "five routes, limit $limit" 0 "$work/five.queries" -- --batch --max-changes "$limit" "$src/tests/fixtures/five_routes.txt"
  memcheck "sample, limit $limit" 0 "$work/bus.queries" -- --batch --max-changes "$limit" "$src/samples/bus.txt"
done
memcheck "one query" 0 -- "$src/samples/bus.txt" 火车站 植物园
memcheck "dump" 0 -- --dump "$src/samples/bus.txt"
memcheck "stations" 0 -- --stations "$src/samples/bus.txt"
memcheck "missing file" 1 -- "$work/没有 这个.txt" 甲 乙
memcheck "folder" 1 -- "$work" 甲 乙
network="$src/../shared/data/hongkong_kmb.txt"
if [ -f "$network" ]; then
  memcheck "a real network" 0 -- --dump "$network"
else
  echo "skipped: the real network (no $network)"
fi

[ "$fail" -eq 0 ] && echo "all checks passed"
exit "$fail"
