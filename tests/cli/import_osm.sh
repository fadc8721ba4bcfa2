#!/usr/bin/env bash
# kelvaro-query --import-osm as a rider runs it: the small town of
# tests/fixtures/osm in each of its forms, from and to paths with Chinese
# letters and blanks, the summary on standard error, the option lists, and
# the files it refuses with one message, leaving an existing output file
# untouched. The Windows build runs under Wine.
# Arguments: the kelvaro-query binary, the source folder.
set -u
tool=$1
src=$(realpath "$2")
fixtures="$src/tests/fixtures/osm"
source "$2/tests/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$windows" -eq 1 ]; then export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8; else export LANG=C.UTF-8; fi

expected=$(printf '%s\r\n' '1(火车站--禾?邨) 火车站 人民广场 市政府 禾?邨' '1(禾?邨--火车站) 禾?邨 市政府 人民广场 火车站' \
  'Harbour_＄_Line 人民广场 禾?邨' | iconv -f UTF-8 -t GBK | od -An -tx1)

tool --import-osm "$(p "$fixtures/small_town.osm.pbf")" >"$work/stdout.txt" 2>"$work/stderr.txt"; status=$?
check "PBF to standard output: status" 0 "$status"
check "PBF to standard output: GBK with CR LF" "$expected" "$(od -An -tx1 <"$work/stdout.txt")"
check "summary" "kelvaro-query: 转换完成：线路 3 条，跳过线路 1 条（不到两个站），站点 4 个，按距离分开的同名站名 0 个，换成“?”的字符 3 个，文件中没有的站点成员 1 个。" \
  "$(cat "$work/stderr.txt")"

# Every form, from a folder and to a folder with Chinese letters and blanks.
mkdir "$work/小镇 数据" "$work/输出 文件夹"
for form in osm osm.pbf osm.gz osm.bz2; do
  cp "$fixtures/small_town.$form" "$work/小镇 数据/小镇 公交.$form"
  out="$work/输出 文件夹/小镇 $form.txt"
  tool --import-osm "$(p "$work/小镇 数据/小镇 公交.$form")" -o "$(p "$out")" 2>/dev/null; status=$?
  check "$form to a file: status" 0 "$status"
  check "$form to a file: the same bytes" "$expected" "$(od -An -tx1 <"$out")"
done
check "nothing else left in the output folder, each beside its coordinates file" "小镇 osm.bz2.geojson 小镇 osm.bz2.txt 小镇 osm.geojson 小镇 osm.gz.geojson 小镇 osm.gz.txt 小镇 osm.pbf.geojson 小镇 osm.pbf.txt 小镇 osm.txt" \
  "$(ls "$work/输出 文件夹" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
# The kind is told by the bytes, not by the name.
cp "$fixtures/small_town.osm.pbf" "$work/小镇 数据/named wrongly.osm"
tool --import-osm "$(p "$work/小镇 数据/named wrongly.osm")" >"$work/stdout.txt" 2>/dev/null
check "a PBF named .osm" "$expected" "$(od -An -tx1 <"$work/stdout.txt")"

lines=$(tool --import-osm "$(p "$fixtures/small_town.osm")" --encoding UTF-8 --osm-name-keys ' name ,' \
  --osm-routes 'tram, train' 2>/dev/null | tr -d '\r')
check "UTF-8, the name keys and the routes given" "$(printf '%s\n' 'Harbour_＄_Line People'"'"'s_Square 禾𪨶邨' \
  'T(Railway_Station--禾𪨶邨) Railway_Station 禾𪨶邨')" "$lines"

# A PBF written byte by byte: three stops of route 1, whose names and ref
# hold NUL bytes (counted strings may hold any byte: each is read as a bad
# byte, "?" in GBK). Blobs are stored raw so that the bytes can be seen.
# With a size in MB, it writes a plain PBF and a plain XML of about that
# size instead: one block of 10,000 nodes repeated (an object listed twice
# keeps its first copy), and 10,000 nodes a block of XML lines; each with
# one route.
osm_files() {
python3 - "$@" <<'PY'
import struct, sys
def varint(n):
    out = b""
    while True:
        out += bytes([(n & 0x7F) | (0x80 if n > 0x7F else 0)]); n >>= 7
        if not n: return out
def field(tag, data): return varint(tag << 3 | 2) + varint(len(data)) + data
def number(tag, n): return varint(tag << 3) + varint(n)
def zigzag(n): return n * 2 if n >= 0 else -n * 2 - 1
def packed(tag, values): return field(tag, b"".join(varint(v) for v in values))
def block(kind, data):
    blob = number(2, len(data)) + field(1, data)
    header = field(1, kind) + number(3, len(blob))
    return struct.pack(">I", len(header)) + header + blob
strings = [b"", b"name", b"A\0", b"B", b"C\0\0", b"type", b"route", b"bus", b"ref", b"1\0", b"stop", b"stop\0"]
table = field(1, b"".join(field(1, s) for s in strings))
nodes = b"".join(field(1, number(1, zigzag(i)) + packed(2, [1]) + packed(3, [name]) +
                     number(8, zigzag(312000000 + i)) + number(9, zigzag(1214000000 + i)))
                 for i, name in ((1, 2), (2, 3), (3, 4)))
relation = (number(1, 10) + packed(2, [5, 6, 8]) + packed(3, [6, 7, 9]) + packed(8, [10, 11, 10, 10]) +
            packed(9, [zigzag(1), zigzag(1), zigzag(0), zigzag(1)]) + packed(10, [0, 0, 0, 0]))
header = block(b"OSMHeader", field(4, b"OsmSchema-V0.6"))
if len(sys.argv) == 2:
    open(sys.argv[1], "wb").write(header + block(b"OSMData", table + field(2, nodes)) +
                                  block(b"OSMData", table + field(2, field(4, relation))))
    sys.exit()
megabytes = int(sys.argv[2])
many = block(b"OSMData", table + field(2, b"".join(field(1, number(1, zigzag(i)) + packed(2, [1]) + packed(3, [2 + i % 3]) +
                                                            number(8, zigzag(i)) + number(9, zigzag(i)))
                                                   for i in range(10000))))
with open(sys.argv[1] + ".pbf", "wb") as pbf:
    pbf.write(header)
    for _ in range(megabytes * 2**20 // len(many) + 1): pbf.write(many)
    pbf.write(block(b"OSMData", table + field(2, field(4, relation))))
lines = "".join('<node id="%d" lat="31.2" lon="121.4"><tag k="name" v="Stop %d"/></node>\n' % (i, i) for i in range(10000))
with open(sys.argv[1] + ".osm", "w") as xml:
    xml.write('<?xml version="1.0" encoding="UTF-8"?>\n<osm version="0.6">\n')
    for _ in range(megabytes * 2**20 // len(lines) + 1): xml.write(lines)
    xml.write('<relation id="10"><member type="node" ref="1" role="stop"/><member type="node" ref="2" role="stop"/>'
              '<tag k="type" v="route"/><tag k="route" v="bus"/></relation>\n</osm>\n')
PY
}
osm_files "$work/strings.osm.pbf"
tool --import-osm "$(p "$work/strings.osm.pbf")" >"$work/stdout.txt" 2>/dev/null; status=$?
check "NUL bytes in PBF strings: status" 0 "$status"
check "NUL bytes in PBF strings: read as bad bytes" "$(printf '1?(A?--C??) A? B C??\r\n' | od -An -tx1)" \
  "$(od -An -tx1 <"$work/stdout.txt")"

# Files of many gzip members or bzip2 streams (cat a.gz b.gz, pbzip2, bgzip)
# are read whole, cut anywhere.
for form in osm osm.pbf; do
  whole=$fixtures/small_town.$form
  { head -c 300 "$whole" | gzip; tail -c +301 "$whole" | gzip; } >"$work/members.$form.gz"
  { head -c 300 "$whole" | bzip2; tail -c +301 "$whole" | bzip2; } >"$work/streams.$form.bz2"
  for many in "members.$form.gz" "streams.$form.bz2"; do
    tool --import-osm "$(p "$work/$many")" >"$work/stdout.txt" 2>/dev/null; status=$?
    check "$many: status" 0 "$status"
    check "$many: the same bytes" "$expected" "$(od -An -tx1 <"$work/stdout.txt")"
  done
  rm "$work/members.$form.gz" "$work/streams.$form.bz2"
done

# Memory: the file read whole, plus one block of PBF or one piece of XML and
# what the routes use (none here). Natively and without sanitizers only.
if [ "$windows" -eq 0 ] && ! ldd "$tool" 2>/dev/null | grep -q -e libasan -e libtsan; then
  osm_files "$work/big" 64
  for form in pbf osm; do
    size_kb=$(( $(stat -c %s "$work/big.$form") / 1024 ))
    /usr/bin/time -f '%M' -o "$work/peak" "$tool" --import-osm "$work/big.$form" -o "$work/big.txt" 2>/dev/null
    check "64 MB of plain $form: status" 0 $?
    peak=$(tail -n 1 "$work/peak")
    if [ "$peak" -gt $(( size_kb + 49152 )) ]; then
      echo "FAIL 64 MB of plain $form: peak memory $peak KB, more than the file ($size_kb KB) and 48 MB"
      fail=1
    fi
  done
  rm "$work/big.pbf" "$work/big.osm" "$work/big.txt" "$work/big.geojson" "$work/peak"
  # One value of 100 MB in 400 MB of address space: the XML parser runs out
  # of memory, which is said as such, not as malformed XML.
  python3 -c 'import sys; sys.stdout.write("<osm version=\"0.6\"><node id=\"1\" lat=\"1\" lon=\"2\"><tag k=\"name\" v=\"" +
    "A" * (100 << 20) + "\"/></node></osm>\n")' >"$work/huge.osm"
  err=$(prlimit --as=400000000 "$tool" --import-osm "$work/huge.osm" -o "$work/big.txt" 2>&1); status=$?
  check "out of memory in XML: status" 1 "$status"
  check "out of memory in XML: message" "kelvaro-query: 内存不足" "$err"
  rm "$work/huge.osm"
fi

# Files refused: one message, exit status 1, an existing output untouched.
xml=$fixtures/small_town.osm
: >"$work/empty.osm"
head -c 600 "$fixtures/small_town.osm.pbf" >"$work/cut.osm.pbf"
# An interrupted download into a file made to its full size; a PBF cut
# inside a block's length; a second gzip member cut short.
{ cat "$fixtures/small_town.osm.pbf"; head -c 4096 /dev/zero; } >"$work/zeros.osm.pbf"
{ cat "$fixtures/small_town.osm.pbf"; printf '\0\1'; } >"$work/length.osm.pbf"
{ head -c 300 "$fixtures/small_town.osm.pbf" | gzip; tail -c +301 "$fixtures/small_town.osm.pbf" | gzip | head -c 30; } \
  >"$work/member.osm.pbf.gz"
{ gzip <"$fixtures/small_town.osm"; printf 'more'; } >"$work/trailing.osm.gz"
printf '<osmChange version="0.6">\n<create><node id="1" lat="1" lon="2"/></create>\n</osmChange>\n' >"$work/change.osc"
sed '11s|</node>|</way>|' "$xml" >"$work/malformed.osm"
sed 's|lat="31.2100000"|lat="31,21"|' "$xml" >"$work/comma.osm"
sed 's|lat="31.2100000"|lat="1e99"|' "$xml" >"$work/exponent.osm"
printf 'route_id,route_short_name\n' >"$work/routes.txt"
unreadable="kelvaro-query: 无法读取 OSM 数据“"
for c in "empty.osm|文件是空的" "cut.osm.pbf|文件不完整，数据在中途断了" "zeros.osm.pbf|文件不完整，数据在中途断了" \
    "length.osm.pbf|文件不完整，数据在中途断了" "member.osm.pbf.gz|文件不完整，数据在中途断了" \
    "trailing.osm.gz|数据已损坏（data after the end of the compressed data）" \
    "change.osc|这是变更文件或历史文件，不是 OSM 数据" "malformed.osm|第 11 行：XML 格式错误（mismatched tag）" \
    "comma.osm|有不是数字的坐标（characters after coordinate: ',21'）" \
    "exponent.osm|有不是数字的坐标（coordinate out of range: '1e99'）" \
    "routes.txt|不是 OSM 数据（PBF 或 XML 文件，可以用 gzip 或 bzip2 压缩）"; do
  file=${c%%|*}
  printf 'old bytes\n' >"$work/kept.txt"
  err=$(tool --import-osm "$(p "$work/$file")" -o "$(p "$work/kept.txt")" 2>&1); status=$?
  check "$file: status" 1 "$status"
  check "$file: message" "$unreadable$(p "$work/$file")”：${c#*|}。" "$err"
  check "$file: existing file untouched" "old bytes" "$(cat "$work/kept.txt")"
done
check "no temporary file left" "change.osc comma.osm cut.osm.pbf empty.osm exponent.osm kept.txt length.osm.pbf malformed.osm member.osm.pbf.gz routes.txt stderr.txt stdout.txt strings.osm.pbf trailing.osm.gz zeros.osm.pbf 小镇 数据 输出 文件夹" \
  "$(ls "$work" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"

err=$(tool --import-osm "$(p /nonexistent/数据.osm)" 2>&1); status=$?
check "missing file: status" 1 "$status"
missing=文件不存在; [ "$windows" -eq 1 ] && missing=路径不存在
check "missing file: message" "$unreadable$(p /nonexistent/数据.osm)”：$missing。" "$err"

cp "$xml" "$work/self.osm"
err=$(tool --import-osm "$(p "$work/self.osm")" -o "$(p "$work/self.osm")" 2>&1); status=$?
check "the file itself as output: status" 1 "$status"
check "the file itself as output: message" "kelvaro-query: 输出文件不能是 OSM 数据文件本身：“$(p "$work/self.osm")”。" "$err"
check "the file itself as output: kept" "" "$(cmp "$xml" "$work/self.osm")"

tool --import-osm "$(p "$xml")" --encoding NO-SUCH >/dev/null 2>&1; check "unknown encoding" 2 $?
tool --import-osm >/dev/null 2>&1; check "no file is wrong usage" 2 $?
tool --import-osm "$(p "$xml")" --osm-routes ' , ' >/dev/null 2>&1; check "an empty route list" 2 $?
tool --import-osm "$(p "$xml")" --osm-name-keys >/dev/null 2>&1; check "name keys without a value" 2 $?
tool --dump --osm-routes bus "$src/samples/bus.txt" >/dev/null 2>&1; check "--osm-routes only with --import-osm" 2 $?

finish
