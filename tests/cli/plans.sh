#!/usr/bin/env bash
# kelvaro-query --plans: the ranked text on the sample town and a small
# network of twins and parallel lines, --top with the line for the entries
# left out, --json (one object a query, UTF-8, in a query and a batch), the
# ordinary answer for route-ended queries and messages, and the usage errors
# of the options; --svg writing each plan's picture; --by, --walk and
# --coords on a town whose coordinates file lets a plan walk. The Windows
# build runs under Wine, where text output redirected to a file is the loaded
# text's GB18030 and JSON stays UTF-8.
# Arguments: the kelvaro-query binary, the source folder.
set -u
tool=$1
src=$2
source "$2/tests/check.sh"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run [--stdin FILE] ARGS...: the tool with the data file given as
# DATA=path among the arguments; stdout in $out (as UTF-8 without CR; JSON
# is UTF-8 already), stderr in $err, the status in $status.
run() {
  local input=/dev/null json=0 args=() arg
  if [ "$1" = --stdin ]; then input=$2; shift 2; fi
  for arg in "$@"; do
    [ "$arg" = --json ] && json=1
    case $arg in
      DATA=*) arg=${arg#DATA=}; [ "$windows" -eq 1 ] && arg=$(winpath "$arg") ;;
    esac
    args+=("$arg")
  done
  if [ "$windows" -eq 1 ]; then
    timeout 60 wine "$tool" "${args[@]}" <"$input" >"$work/out" 2>"$work/err"
    status=$?
    iconv -c -f GB18030 -t UTF-8 "$work/err" | tr -d '\r' >"$work/err.utf8"; mv "$work/err.utf8" "$work/err"
    # Lines end in CR LF there, JSON's too.
    if [ "$json" -eq 0 ]; then
      iconv -c -f GB18030 -t UTF-8 "$work/out" | tr -d '\r' >"$work/out.utf8"
    else
      tr -d '\r' <"$work/out" >"$work/out.utf8"
    fi
    mv "$work/out.utf8" "$work/out"
  else
    timeout 60 "$tool" "${args[@]}" <"$input" >"$work/out" 2>"$work/err"
    status=$?
  fi
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

answered() {  # answered NAME EXPECTED
  check "$1: status" 0 "$status"
  check "$1: error output" "" "$err"
  check "$1" "$2" "$out"
}

sample=$src/samples/bus.txt
# Twins (406路 both ways, the way back one station short) and the parallel
# two-way lines 8 and 夜6.
printf '%s\n' '406路(甲--丁) 甲 子 乙 丙 丁' '406路(丁--乙) 丁 丙 乙' '8 甲 乙 丙' '夜6 甲 乙 丙' '3 丙 戊' |
  iconv -f UTF-8 -t GBK >"$work/town.txt"

# --- the ranked text ---------------------------------------------------------------
run --plans DATA="$sample" 火车站 机场
answered "sample, two changes" "方案1：1 路（1 站）到 人民广场 转 2 路（2 站）到 西门 再转 3 路（2 站）可达，共 5 站"
run --plans DATA="$sample" 火车站 大学城
answered "sample, direct" "方案1：1 路可直达，共 4 站"
run --plans --max-changes 1 DATA="$sample" 火车站 机场
answered "sample, the limit" "无法查到合适的路线！"
run --plans DATA="$work/town.txt" 甲 戊
answered "parallel lines merged, then fewer stops first" "方案1：8/夜6 路（2 站）到 丙 再转 3 路（1 站）可达，共 3 站
方案2：406路(甲--丁) 路（3 站）到 丙 再转 3 路（1 站）可达，共 4 站"
run --plans DATA="$work/town.txt" 丁 甲
answered "a twin short of the way back" "方案1：406路(丁--乙) 路（1 站）到 丙 再转 8/夜6 路（2 站）可达，共 3 站"
run DATA="$work/town.txt" 丁 甲
answered "the ordinary answer rides the other twin backwards" "406路(甲--丁) 路可直达"

# --- --top ---------------------------------------------------------------------------
run --plans --top 1 DATA="$work/town.txt" 甲 戊
answered "--top 1" "方案1：8/夜6 路（2 站）到 丙 再转 3 路（1 站）可达，共 3 站
另有 1 个方案未列出。"
run --plans --top 0 DATA="$work/town.txt" 甲 戊
check "--top 0 shows all" 2 "$(printf '%s\n' "$out" | grep -c '^方案')"

# --- route-ended queries and messages: the ordinary answer ---------------------------------
for query in '$1|$3' '火车站|$3' '$3|火车站' '机场|机场' '|机场'; do
  run DATA="$sample" "${query%%|*}" "${query#*|}"
  ordinary=$out
  run --plans DATA="$sample" "${query%%|*}" "${query#*|}"
  answered "ordinary answer for [$query]" "$ordinary"
done

# --- JSON --------------------------------------------------------------------------
run --plans --json DATA="$sample" 火车站 大学城
answered "JSON, a plan" '{"start":"火车站","end":"大学城","by":"changes","changes":0,"plans":[{"stops":4,"changes":0,"walk":0,"seconds":720,"minutes":12,"legs":[{"routes":["1"],"from":"火车站","to":"大学城","stops":4,"seconds":720}]}],"more":0,"text":"方案1：1 路可直达，共 4 站\r\n"}'
run --plans --json --top 1 DATA="$work/town.txt" 甲 戊
answered "JSON, merged routes and more" '{"start":"甲","end":"戊","by":"changes","changes":1,"plans":[{"stops":3,"changes":1,"walk":0,"seconds":840,"minutes":14,"legs":[{"routes":["8","夜6"],"from":"甲","to":"丙","stops":2,"seconds":360},{"routes":["3"],"from":"丙","to":"戊","stops":1,"seconds":180}]}],"more":1,"text":"方案1：8/夜6 路（2 站）到 丙 再转 3 路（1 站）可达，共 3 站\r\n另有 1 个方案未列出。\r\n"}'
run --plans --json DATA="$sample" 火车站 月球
answered "JSON, no plan" '{"start":"火车站","end":"月球","by":"changes","changes":null,"plans":[],"more":0,"text":"无法查到合适的路线！"}'
run --plans --json DATA="$sample" '$1' '$3'
answered "JSON, a route-ended query" '{"start":"$1","end":"$3","by":"changes","changes":null,"plans":[],"more":0,"text":"在 人民广场 转 2 路到 西门 再转\r\n"}'
# A batch's lines are in the terminal's encoding, the console's GBK under Wine.
printf '火车站\t大学城\n火车站\t火车站\n' >"$work/queries"
[ "$windows" -eq 1 ] && { iconv -f UTF-8 -t GBK "$work/queries" >"$work/queries.gbk"; mv "$work/queries.gbk" "$work/queries"; }
run --stdin "$work/queries" --batch --plans --json DATA="$sample"
answered "JSON, a batch: one line a query" '{"start":"火车站","end":"大学城","by":"changes","changes":0,"plans":[{"stops":4,"changes":0,"walk":0,"seconds":720,"minutes":12,"legs":[{"routes":["1"],"from":"火车站","to":"大学城","stops":4,"seconds":720}]}],"more":0,"text":"方案1：1 路可直达，共 4 站\r\n"}
{"start":"火车站","end":"火车站","by":"changes","changes":null,"plans":[],"more":0,"text":"同一站点！"}'
# In JSON a batch writes one line for every input line: a line that is not a
# query (empty, no TAB, bytes the terminal's encoding cannot hold) gets its
# number and the message, which stderr has too, and the status is still 2.
printf '火车站\t大学城\n\n火车站 机场\n' >"$work/queries"
[ "$windows" -eq 1 ] && { iconv -f UTF-8 -t GBK "$work/queries" >"$work/queries.gbk"; mv "$work/queries.gbk" "$work/queries"; }
printf '\xff\xff\t机场\n' >>"$work/queries"
printf '火车站\t火车站\n' | { if [ "$windows" -eq 1 ]; then iconv -f UTF-8 -t GBK; else cat; fi; } >>"$work/queries"
run --stdin "$work/queries" --batch --plans --json DATA="$sample"
check "JSON batch with bad lines: status" 2 "$status"
check "JSON batch with bad lines: one line each" 5 "$(printf '%s\n' "$out" | wc -l)"
check "JSON batch: an empty line" '{"line":2,"error":"no TAB between START and END"}' "$(printf '%s\n' "$out" | sed -n 2p)"
check "JSON batch: no TAB" '{"line":3,"error":"no TAB between START and END"}' "$(printf '%s\n' "$out" | sed -n 3p)"
# Under Wine the console's code page takes any bytes (0xFF 0xFF become
# characters of their own), so only natively is that line refused.
if [ "$windows" -eq 0 ]; then
  check "JSON batch: not the terminal's text" '{"line":4,"error":"START' "$(printf '%s\n' "$out" | sed -n 4p | cut -c1-24)"
fi
check "JSON batch: the answers around them" '{"start":"火车站","end":"火车站","by":"changes","changes":null,"plans":[],"more":0,"text":"同一站点！"}' "$(printf '%s\n' "$out" | sed -n 5p)"
check "JSON batch: stderr still names them" $((3 - windows)) "$(printf '%s\n' "$err" | grep -c '^kelvaro-query: line [234]: ')"

# --- walks and time: a coordinates file beside the data file -------------------------
# 乙 is 300 m north of 甲, 丙 1001 m north of 乙: 甲 to 丙 walks 300 m (240 s)
# and rides 1 路 one stop (round(24 × 1001 / 100) = 240 s), 8 minutes.
mkdir "$work/walk"
printf '%s\n' '1 乙 丙' '2 甲 丁' | iconv -f UTF-8 -t GBK >"$work/walk/town.txt"
printf '{"type":"FeatureCollection","features":[%s]}\n' \
  "$(for place in 甲:23.0000 乙:23.0027 丙:23.0117 丁:22.9730; do
       printf '{"type":"Feature","geometry":{"type":"Point","coordinates":[113.0,%s]},"properties":{"name":"%s"}},' \
         "${place#*:}" "${place%%:*}"
     done | sed 's/,$//')" >"$work/walk/town.geojson"
walking="方案1：步行 300 米到 乙 乘 1 路（1 站）可达，共 1 站，步行 300 米，约 8 分钟"
run --plans DATA="$work/walk/town.txt" 甲 丙
answered "a walk to the first station, from the .geojson beside" "$walking"
run --plans --walk 299 DATA="$work/walk/town.txt" 甲 丙
answered "--walk below the walk" "无法查到合适的路线！"
run --plans --walk 0 DATA="$work/walk/town.txt" 丙 甲
answered "--walk 0: never walk" "无法查到合适的路线！"
run --plans --by time --json DATA="$work/walk/town.txt" 甲 丙
answered "--by time, JSON" '{"start":"甲","end":"丙","by":"time","changes":0,"plans":[{"stops":1,"changes":0,"walk":300,"seconds":480,"minutes":8,"legs":[{"walk":300,"from":"甲","to":"乙","seconds":240},{"routes":["1"],"from":"乙","to":"丙","stops":1,"seconds":240}]}],"more":0,"text":"'"$walking"'\r\n"}'
cp "$work/walk/town.txt" "$work/walk/bare.txt"
run --plans --by walk --coords DATA="$work/walk/town.geojson" DATA="$work/walk/bare.txt" 丙 甲
answered "--coords names the file, --by walk" "方案1：1 路（1 站）到 乙 步行 300 米可达，共 1 站，步行 300 米，约 8 分钟"
run --plans DATA="$work/walk/bare.txt" 甲 丙
answered "no coordinates file: no walk" "无法查到合适的路线！"

# --- --svg: a picture of each plan shown ---------------------------------------------
mkdir "$work/图 svg"
run --plans --svg DATA="$work/图 svg" DATA="$sample" 火车站 机场
check "--svg: status" 0 "$status"
check "--svg: the answer as without it" "方案1：1 路（1 站）到 人民广场 转 2 路（2 站）到 西门 再转 3 路（2 站）可达，共 5 站" "$out"
check "--svg: one file a plan" "plan-1.svg" "$(ls "$work/图 svg")"
svg="$work/图 svg/plan-1.svg"
for station in 火车站 人民广场 西门 机场; do
  check "--svg: $station written as text" 1 "$(grep -c ">$station</text>" "$svg")"
done
if command -v xmllint >/dev/null; then
  xmllint --noout "$svg" 2>"$work/xmllint"
  check "--svg: well-formed XML" "" "$(cat "$work/xmllint")"
fi
printf '火车站\t机场\n火车站\t大学城\n' >"$work/svg_batch.txt"
[ "$windows" -eq 1 ] && { iconv -f UTF-8 -t GBK "$work/svg_batch.txt" >"$work/svg_batch.gbk"; mv "$work/svg_batch.gbk" "$work/svg_batch.txt"; }
run --stdin "$work/svg_batch.txt" --batch --plans --svg DATA="$work/图 svg" DATA="$sample"
check "--svg batch: status" 0 "$status"
check "--svg batch: named by line" "1-plan-1.svg 2-plan-1.svg plan-1.svg" "$(ls "$work/图 svg" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
run --plans --svg DATA="$work/no such folder" DATA="$sample" 火车站 机场
check "--svg to a missing folder: status" 1 "$status"
check "--svg to a missing folder: the answer still written" "方案1：1 路（1 站）到 人民广场 转 2 路（2 站）到 西门 再转 3 路（2 站）可达，共 5 站" "$out"
check "--svg to a missing folder: message" 1 "$(printf '%s\n' "$err" | grep -c '^kelvaro-query: cannot write ".*plan-1.svg": ')"

# --- usage errors ------------------------------------------------------------------
for usage in "--json|--json is only for --plans" "--plans --json --raw|--json cannot be combined with --raw (JSON is UTF-8)" \
             "--top 3|--top is only for --plans" "--plans --top x|--top takes a number of plans, 0 for all" \
             "--svg x|--svg is only for --plans" "--plans --walk 2001|--walk takes metres from 0 to 2000" \
             "--plans --by fast|--by takes changes, time or walk" "--walk 100|--walk is only for --plans"; do
  read -r -a options <<<"${usage%%|*}"
  run "${options[@]}" DATA="$sample" 火车站 机场
  check "usage [${usage%%|*}]: status" 2 "$status"
  check "usage [${usage%%|*}]: message" "kelvaro-query: ${usage#*|}" "$(printf '%s\n' "$err" | head -n 1)"
done
run --plans --dump DATA="$sample"
check "--plans with --dump: status" 2 "$status"
check "--plans with --dump: message" "kelvaro-query: --plans is only for queries and --batch" "$(printf '%s\n' "$err" | head -n 1)"

finish
