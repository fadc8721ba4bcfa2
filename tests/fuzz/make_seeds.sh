#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets into OUT/loader, OUT/query,
# OUT/plans and the importers' folders:
# the repository's sample and fixture files, a few hand-made inputs for the
# reading rules' edges, and small extracts of the real networks in
# ../shared/data when they are there (they are never copied into the
# repository). Usage: make_seeds.sh SOURCE_DIR OUT
set -euo pipefail
src=$1
out=$2
data_dir="$src/../shared/data"
mkdir -p "$out/loader" "$out/query" "$out/plans"

# --- loader: whole small files and the edges of the reading rules ---------
cp "$src/samples/bus.txt" "$out/loader/sample_bus"
for fixture in "$src"/tests/fixtures/*.txt; do
  cp "$fixture" "$out/loader/fixture_$(basename "$fixture" .txt)"
done
printf '1 A B\r\n2 B C\r\n'             >"$out/loader/crlf"
printf '1 A\r2 B\r'                     >"$out/loader/lone_cr"
printf '1 A\0B C\n\0\n'                 >"$out/loader/nul_bytes"
printf '1 A\n2 B\x1a3 C\n'              >"$out/loader/ctrl_z"
printf '\x1a1 A\n'                      >"$out/loader/ctrl_z_first"
printf '\xef\xbb\xbf1 A B\n'            >"$out/loader/utf8_bom"
printf '12\tA B\n12 A\tB\n12 A\t B\n'   >"$out/loader/tabs"
printf '\n\n   \n\t\v\n\t \n 12 A\n'    >"$out/loader/empty_and_blank_lines"
printf '1 \xb0\xa1 \xb0\n2 \xb0\xa1\xb0' >"$out/loader/lone_lead_bytes"
printf '\x81\x20 \xb0\x24 \xa3\xc1 \xa3\xe1\n' >"$out/loader/trail_bytes"
printf '12 A a $12\n12 B\n'             >"$out/loader/case_and_markers"
# As UTF-16 LE, private-use characters on the second line that the C
# library's GB18030 lacks: the first line must still load.
printf '1 \0B C\n\0\n\xe7\x8f\xe7\xe7\xe7\xe7\xe7\xe7\xe7\xe7\xe7\xe7\xe7\xe7\n' >"$out/loader/utf16_refused_characters"

# --- query: one byte for the limit, start NUL end NUL, then a data file ----
query_seed() {  # query_seed NAME LIMIT START END DATAFILE
  { printf "\\x0$2"; printf '%s\0%s\0' "$3" "$4"; cat "$5"; } >"$out/query/$1"
}
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }
five="$src/tests/fixtures/five_routes.txt"
bus="$src/samples/bus.txt"
if [ -f "$five" ]; then
  query_seed five_direct 2 "$(gbk 甲)" "$(gbk 乙)" "$five"
  query_seed five_one_change 1 "$(gbk 甲)" "$(gbk 丙)" "$five"
  query_seed five_two_changes 2 "$(gbk 甲)" "$(gbk 丁)" "$five"
  query_seed five_three_changes 3 "$(gbk 甲)" "$(gbk 戊)" "$five"
  query_seed five_route_route 3 '$1' '$4' "$five"
  query_seed five_station_route 3 "$(gbk 甲)" '$4' "$five"
  query_seed five_route_station 0 '$1' "$(gbk 戊)" "$five"
fi
query_seed bus_station_station 3 "$(gbk 软件园)" "$(gbk 机场)" "$bus"
query_seed bus_route_route 2 '$5' '$3' "$bus"
query_seed bus_marked_twice 2 '$$1' '$1' "$bus"
query_seed bus_marker_inside 2 "$(gbk '火车站$')" "$(gbk 机场)" "$bus"
query_seed bus_marker_only 2 '$' "$(gbk 机场)" "$bus"
printf '\n1 A B\n' >"$out/query.empty_line.tmp"
query_seed empty_name_route 1 '$' 'B' "$out/query.empty_line.tmp"
rm -f "$out/query.empty_line.tmp"

# --- plans: four setting bytes (limit, order and walking limit; start;
# end; entries shown and whether the coordinates are raw bytes), the data
# file, 0xFF, then two bytes a station or a coordinates file as it stands --
plans_seed() {  # plans_seed NAME SETTINGS DATAFILE COORDINATES (printf formats)
  { printf "$2"; printf "$3"; printf '\xff'; printf "$4"; } >"$out/plans/$1"
}
fc='{"type":"FeatureCollection","features":[%s]}'
feature='{"type":"Feature","geometry":{"type":"Point","coordinates":[%s]},"properties":{"name":"%s"}}'
# Stations a grid step or two apart: walks at the start, between legs, at
# the end, twins at one point (equal bytes), one without a location (0xFF).
plans_seed walk_between_legs '\x87\x00\x05\x04' '1 A B C\n2 D E F\n' '\x00\x00\x00\x02\x00\x04\x01\x04\x01\x06\x01\x08'
plans_seed walk_at_ends '\x8b\x00\x03\x00' '1 A B C\n2 B D\n' '\x00\x00\x00\x04\x00\x08\x00\x09'
plans_seed twins_and_unlocated '\x93\x00\x04\x01' '1 A B\n2 C D\n3 B E\n' '\x00\x00\x03\x03\x03\x03\xff\xff\x05\x05'
plans_seed loop_and_two_way '\x72\x00\x02\x00' '1(A--D) A B C D\n1(D--A) D C B A\n2 C E A C\n3 E F\n' \
  '\x00\x00\x01\x01\x02\x02\x03\x03\x04\x04\x05\x05'
plans_seed parallel_lines '\x86\x00\x03\x00' '1 A B C\nN1 A B C\n2 C D\n' '\x00\x00\x02\x02\x04\x04\x04\x06'
plans_seed on_foot '\xf5\x00\x01\x03' '1 A X\n2 Y B\n' '\x00\x00\x0f\x0f\x00\x01\x0f\x0e'
plans_seed no_walks '\x03\x00\x04\x00' '1 A B\n2 B C\n3 C D\n4 D E\n' '\x00\x00\x00\x01\x00\x02\x00\x03\x00\x04'
plans_seed no_coordinates '\x47\x00\x04\x00' '1 A B\n2 B C\n3 C D\n4 D E\n' ''
if [ -f "$five" ]; then
  { printf '\x83\x00\x04\x00'; cat "$five"; printf '\xff\x00\x00\x00\x02\x00\x04\x00\x06\x00\x08'; } >"$out/plans/five_routes"
fi
{ printf '\x97\x00\x07\x02'; cat "$bus"; printf '\xff\x00\x00\x01\x01\x02\x02\x03\x03\x04\x05\x05\x05\x06\x06'; } \
  >"$out/plans/bus_time"
# Coordinates files as they stand: well-formed, skipped features, hostile.
plans_seed raw_file '\x87\x00\x05\x04' '1 A B C\n2 D E F\n' \
  "$(printf "$fc" "$(printf "$feature" '113.0,23.0' C),$(printf "$feature" '113.001,23.001' D)")"
plans_seed raw_skipped '\x87\x00\x05\x04' '1 A B C\n2 D E F\n' \
  "$(printf "$fc" "$(printf "$feature" '113.0,23.0,5' C),$(printf "$feature" '\"x\",23' D),$(printf "$feature" '181,0' E)")"
plans_seed raw_bom_utf8_name '\x87\x00\x02\x04' "$(gbk '1 甲 乙\n2 丙 丁\n')" \
  "\xef\xbb\xbf$(printf "$fc" "$(printf "$feature" '113.0,23.0' 乙),$(printf "$feature" '113.0,23.001' 丙)")"
plans_seed raw_nan '\x87\x00\x05\x04' '1 A B C\n2 D E F\n' '{"type":"FeatureCollection","features":[NaN]}'
plans_seed raw_deep '\x87\x00\x05\x04' '1 A B C\n2 D E F\n' "$(printf '[%.0s' $(seq 300))"
plans_seed raw_surrogate '\x87\x00\x05\x04' '1 A B C\n2 D E F\n' \
  "$(printf "$fc" "$(printf "$feature" '113.0,23.0' '\\ud800')")"

# --- gtfs: stops, routes, trips and stop_times, separated by 0xFF -----------
mkdir -p "$out/gtfs"
gtfs_seed() {  # gtfs_seed NAME STOPS ROUTES TRIPS STOP_TIMES
  printf '%s\xff%s\xff%s\xff%s' "$2" "$3" "$4" "$5" >"$out/gtfs/$1"
}
town="$src/tests/fixtures/gtfs/small_town"
gtfs_seed small_town "$(cat "$town/stops.txt")" "$(cat "$town/routes.txt")" "$(cat "$town/trips.txt")" \
  "$(cat "$town/stop_times.txt")"
gtfs_seed quoted $'stop_id,stop_name\na,"A, ""x"""\nb,"B\r\nC"\n' $'route_id\nr\n' $'route_id,trip_id\nr,t\n' \
  $'trip_id,stop_id,stop_sequence\nt,a, 2\nt,b,1\n'
gtfs_seed same_name $'stop_id,stop_name,stop_lat,stop_lon\na,M,40,-74\nb,M,41,-74\nc,M,,\n' $'route_id\nr\n' \
  $'route_id,trip_id\nr,t\nr,u\n' $'trip_id,stop_id,stop_sequence\nt,a,1\nt,b,2\nu,c,1\nu,a,2\nu,b,3\n'
gtfs_seed bad_sequence $'stop_id\na\n' $'route_id\nr\n' $'route_id,trip_id\nr,t\n' $'trip_id,stop_id,stop_sequence\nt,a,-1\n'
gtfs_seed open_quote $'stop_id\n"a\n' $'route_id\nr\n' $'route_id,trip_id\nr,t\n' $'trip_id,stop_id,stop_sequence\n'

# --- osm: OSM XML, the small town and a few edges ----------------------
mkdir -p "$out/osm"
cp "$src/tests/fixtures/osm/small_town.osm" "$out/osm/small_town"
osm_seed() {  # osm_seed NAME OBJECTS
  printf '<osm version="0.6">\n%s\n</osm>\n' "$2" >"$out/osm/$1"
}
osm_seed stop_area '<node id="1" lat="1" lon="2"><tag k="name" v="A"/></node><node id="2" lat="1.001" lon="2"/>
<node id="3" lat="1.5" lon="2"><tag k="name" v="A"/></node><way id="4"><nd ref="9"/><nd ref="3"/></way>
<relation id="5"><member type="node" ref="2" role=""/><tag k="public_transport" v="stop_area"/></relation>
<relation id="-6"><member type="node" ref="1" role="stop"/><member type="node" ref="2" role="platform"/>
<member type="way" ref="4" role="platform"/><member type="relation" ref="5" role="stop"/>
<tag k="type" v="route"/><tag k="route" v="bus"/><tag k="ref" v="1路"/></relation>'
osm_seed names '<node id="1" lat="1" lon="2"><tag k="name:zh" v=" $ x "/></node><node id="2"/>
<relation id="7"><member type="node" ref="2" role=" Stop"/><member type="node" ref="1" role="forward:stop"/>
<tag k="type" v="route"/><tag k="route" v="tram"/><tag k="name" v="环线路"/></relation>'
printf '<osmChange version="0.6"><create><node id="1" lat="1" lon="2"/></create></osmChange>' >"$out/osm/change"
osm_seed exponents '<bounds minlat="1e0" minlon="2E0" maxlat="0.3e1" maxlon="4e0"/><node id="1" lat="1e1" lon="-2.5e-1"/>'
# PBF and compressed forms: the block framing, the string tables, members
# and streams one after another.
cp "$src/tests/fixtures/osm/small_town.osm.pbf" "$out/osm/small_town_pbf"
{ head -c 200 "$src/tests/fixtures/osm/small_town.osm.pbf" | gzip; tail -c +201 "$src/tests/fixtures/osm/small_town.osm.pbf" | gzip; } \
  >"$out/osm/small_town_pbf_members"
{ head -c 300 "$src/tests/fixtures/osm/small_town.osm" | bzip2; tail -c +301 "$src/tests/fixtures/osm/small_town.osm" | bzip2; } \
  >"$out/osm/small_town_streams"

# --- cptond: a .cpg choice (0 UTF-8, 1 GBK, 2 GB18030, 3 BIG5, 4 unknown,
# 5 none), then a stops layer's .dbf --------------------------------------
mkdir -p "$out/cptond"
city="$src/tests/fixtures/cptond/small_city"
if [ -d "$city" ]; then
  { printf '\x00'; cat "$city/bus/sc_bus_stops.dbf"; } >"$out/cptond/bus_stops"
  { printf '\x05'; cat "$city/metro/sc_metro_stops.dbf"; } >"$out/cptond/metro_stops_no_cpg"
  { printf '\x01'; head -c 1223 "$city/bus/sc_bus_stops.dbf"; } >"$out/cptond/two_records_gbk"
  { printf '\x00'; head -c 900 "$city/bus/sc_bus_stops.dbf"; } >"$out/cptond/cut_short"
fi

# --- extracts of the real networks ----------------------------------------
if [ ! -d "$data_dir" ]; then
  echo "make_seeds: $data_dir not found; seeds from the repository only" >&2
  exit 0
fi
for file in "$data_dir"/*.txt; do
  name=$(basename "$file" .txt)
  lines=$(wc -l <"$file")
  for part in 0 1 2 3 4 5 6 7; do
    first=$((part * lines / 8 + 1))
    sed -n "${first},$((first + 2))p" "$file" >"$out/loader/${name}_$part"
  done
  # A route and up to five routes that meet it, each cut to a few stations
  # round the meeting point, so that the tables stay small.
  for part in 0 1 2 3 4 5; do
    pick=$((part * lines / 6 + 1))
    awk -v pick="$pick" -v tmp="$out/query.table.tmp" '
      { sub(/\r$/, ""); line[NR] = $0 }
      END {
        n = split(line[pick], first, " ")
        if (n > 8) n = 8
        text = first[1]
        for (i = 2; i <= n; i++) { text = text " " first[i]; wanted[first[i]] = 1 }
        print text > tmp
        found = 0; last = first[n]
        for (r = 1; r <= NR && found < 5; r++) {
          if (r == pick) continue
          m = split(line[r], other, " ")
          for (i = 2; i <= m; i++) if (other[i] in wanted) break
          if (i > m) continue
          lo = (i > 4) ? i - 3 : 2; hi = (i + 3 < m) ? i + 3 : m
          text = other[1]
          for (j = lo; j <= hi; j++) text = text " " other[j]
          print text > tmp
          last = other[hi]; found++
        }
        printf "%s\t%s\t%s\t%s\n", first[2], last, first[1], other[1] > (tmp ".texts")
      }' "$file"
    IFS=$'\t' read -r start end start_route end_route <"$out/query.table.tmp.texts"
    limit=$((part % 4))
    query_seed "${name}_stations_$part" "$limit" "$start" "$end" "$out/query.table.tmp"
    query_seed "${name}_routes_$part" "$limit" "\$$start_route" "\$$end_route" "$out/query.table.tmp"
    query_seed "${name}_mixed_$part" 3 "$start" "\$$end_route" "$out/query.table.tmp"
    rm -f "$out/query.table.tmp" "$out/query.table.tmp.texts"
  done
done
