#!/usr/bin/env bash
# Times kelvaro-query's import against the simple reference reader on the
# same input, five runs each in turn, and prints the median seconds of each
# (elapsed, and user plus system) with their ratios.
# Usage: compare.sh KELVARO_QUERY gtfs FEED.zip
#        compare.sh KELVARO_QUERY cptond FOLDER...
set -euo pipefail
tool=$1 format=$2
shift 2
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $format in
    gtfs) ours=("$tool" --import-gtfs "$1" -o "$work/ours.txt")
          reference=(python3 "$here/gtfs_reference.py" "$1" "$work/reference.txt") ;;
    cptond) ours=("$tool" --import-cptond "$@" -o "$work/ours.txt")
            reference=(python3 "$here/cptond_reference.py" "$work/reference.txt" "$@") ;;
    *) echo "compare.sh: gtfs or cptond, not $format" >&2; exit 2 ;;
esac

# One run: "elapsed user+system" in seconds.
run() {
    /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >/dev/null 2>&1
    awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$work/time"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for _ in 1 2 3 4 5; do
    run "${ours[@]}" >>"$work/ours.times"
    run "${reference[@]}" >>"$work/reference.times"
done
for who in ours reference; do
    elapsed=$(cut -d' ' -f1 "$work/$who.times" | median)
    cpu=$(cut -d' ' -f2 "$work/$who.times" | median)
    echo "$who $elapsed $cpu"
done | awk '{ e[NR] = $2; c[NR] = $3; printf "%-9s elapsed %6.2f s   user+sys %6.2f s\n", $1, $2, $3 }
            END { printf "reference / ours: elapsed %.1fx, user+sys %.1fx\n", e[2] / e[1], c[2] / c[1] }'
