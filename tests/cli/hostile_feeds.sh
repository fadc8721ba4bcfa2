#!/usr/bin/env bash
# kelvaro-query --import-gtfs against feeds built to hurt: small zips that
# decompress to huge rows, headers, tables and trips, run under an address
# space cap with a bound on peak memory; zips that hold a table twice, keep
# the tables in a folder, or hold encrypted, unknown or damaged entries; CR
# line ends; the output file as a FIFO, a symlink, a device, a full disk,
# a private file, a new one, the longest name and a longer one, and a write
# interrupted by a signal; and the progress line on a terminal only. Native build only (the zips are
# read through libzip, the special files are POSIX).
# Arguments: the kelvaro-query binary, the source folder.
set -u
tool=$(realpath "$1")
src=$(realpath "$2")
source "$2/tests/check.sh"
export LANG=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! command -v python3 >/dev/null; then echo "python3 not installed: skipped"; exit 0; fi
# Under AddressSanitizer the address space and resident memory are the
# sanitizer's; the outcomes are still checked, the memory bounds are not.
sanitized=0
ldd "$tool" 2>/dev/null | grep -q -e libasan -e libtsan && sanitized=1

# The feeds. A valid small feed around each hostile table; each zip is
# written as a stream, so none takes the memory it decompresses to.
python3 - "$work" <<'EOF'
import sys, zipfile, struct, zlib
work = sys.argv[1]
MiB = 1 << 20
stops = b"stop_id,stop_name\nA,Alpha\nB,Beta\nC,Gamma\n"
routes = b"route_id,route_short_name\nR1,1\n"
trips = b"route_id,trip_id\nR1,T1\nR1,T2\n"
stop_times = b"trip_id,stop_id,stop_sequence\nT1,A,1\nT1,B,2\nT1,C,3\nT2,A,1\nT2,B,2\n"
base = {"stops.txt": stops, "routes.txt": routes, "trips.txt": trips, "stop_times.txt": stop_times}

def write(name, tables, folder=""):
    with zipfile.ZipFile(f"{work}/{name}.zip", "w", zipfile.ZIP_DEFLATED) as z:
        for table, content in tables.items():
            with z.open(folder + table, "w", force_zip64=True) as out:
                for piece in (content() if callable(content) else [content]):
                    out.write(piece)

def with_table(table, content):
    tables = dict(base)
    tables[table] = content
    return tables

def repeated(head, piece, count, tail=b"\n"):
    def pieces():
        yield head
        block = piece * max(1, MiB // len(piece))
        for _ in range(count // (MiB // len(piece) or 1)):
            yield block
        yield tail
    return pieces

# 64 MiB of commas in one row; a header of 8 million columns.
write("commas", with_table("stops.txt", repeated(b"stop_id,stop_name\nA,", b",", 64 * MiB)))
write("header", with_table("stops.txt", repeated(b"stop_id", b",x", 8 * MiB // 2 * 2)))
# One line of 256 MiB.
write("long_line", with_table("stops.txt", repeated(b"stop_id,stop_name\nA,", b"a", 256 * MiB)))
# routes.txt repeating one row for 64 MiB.
write("repeated_route", with_table("routes.txt", repeated(b"route_id,route_short_name\n", b"R1,1\n", 64 * MiB, b"")))
# One trip repeated for 16 MiB (2.4 million rows).
write("endless_trip", with_table("stop_times.txt",
      repeated(b"trip_id,stop_id,stop_sequence\n", b"T1,A,1\nT1,B,2\n", 16 * MiB, b"")))
# A million rows of 100,000 trips over one pattern, grouped and shuffled.
def many_trips(shuffled):
    def pieces():
        yield b"trip_id,stop_id,stop_sequence\n"
        n = 100000
        order = [(t * 7919) % n for t in range(n)] if shuffled else range(n)
        rows = []
        for position in range(10):
            if shuffled:
                for t in order:
                    rows.append(b"T%d,%s,%d\n" % (t, b"ABC"[position % 3:position % 3 + 1], position))
                yield b"".join(rows); rows = []
        if not shuffled:
            for t in range(n):
                yield b"".join(b"T%d,%s,%d\n" % (t, b"ABC"[p % 3:p % 3 + 1], p) for p in range(10))
    return pieces
many = dict(base)
many["trips.txt"] = b"route_id,trip_id\n" + b"".join(b"R1,T%d\n" % t for t in range(100000))
for shape in ("grouped", "shuffled"):
    many["stop_times.txt"] = many_trips(shape == "shuffled")
    write("many_trips_" + shape, many)

# Ambiguous and nested zips.
with zipfile.ZipFile(f"{work}/duplicate.zip", "w") as z:
    import warnings
    warnings.simplefilter("ignore")
    for table, content in base.items():
        z.writestr(table, content)
    z.writestr("stops.txt", b"stop_id,stop_name\nA,Other\n")
write("nested", base, "feed-2024/")
with zipfile.ZipFile(f"{work}/nested_mac.zip", "w") as z:
    for table, content in base.items():
        z.writestr("feed/" + table, content)
        z.writestr("__MACOSX/feed/._" + table, b"\0\5\26\7")
with zipfile.ZipFile(f"{work}/two_folders.zip", "w") as z:
    for table, content in base.items():
        z.writestr("a/" + table, content)
        z.writestr("b/" + table, content)

# Entries libzip cannot read: an unknown compression method, a bad check sum.
def patched(name, method=None, flip_data=False):
    with zipfile.ZipFile(f"{work}/{name}.zip", "w", zipfile.ZIP_STORED) as z:
        for table, content in base.items():
            z.writestr(table, content)
    data = bytearray(open(f"{work}/{name}.zip", "rb").read())
    local = data.find(b"PK\3\4" + b"\0" * 0)  # first entry: stops.txt
    central = data.find(b"PK\1\2")
    if method is not None:
        struct.pack_into("<H", data, local + 8, method)
        struct.pack_into("<H", data, central + 10, method)
    if flip_data:
        name_length, extra_length = struct.unpack_from("<HH", data, local + 26)
        data[local + 30 + name_length + extra_length + 5] ^= 0x20
    open(f"{work}/{name}.zip", "wb").write(bytes(data))
patched("unknown_method", method=19)
patched("bad_crc", flip_data=True)

# Folders: CR line ends against LF; a second byte-order mark; no line.
import os
def folder(name, tables):
    os.makedirs(f"{work}/{name}")
    for table, content in tables.items():
        open(f"{work}/{name}/{table}", "wb").write(content)
folder("lf", base)
folder("cr", {t: c.replace(b"\n", b"\r") for t, c in base.items()})
folder("second_mark", with_table("stops.txt", b"\xef\xbb\xbf\xef\xbb\xbf" + stops))
folder("no_line", with_table("stop_times.txt", b"trip_id,stop_id,stop_sequence\nT1,A,1\nT2,B,1\n"))
# Long station names, for a write that lasts long enough to be interrupted.
long_stops = b"stop_id,stop_name\n" + b"".join(b"S%d,%s\n" % (i, b"n%d" % i * 100000) for i in range(150))
long_times = b"trip_id,stop_id,stop_sequence\n" + b"".join(b"T1,S%d,%d\n" % (i, i) for i in range(150))
write("long_names", {"stops.txt": long_stops, "routes.txt": routes, "trips.txt": trips, "stop_times.txt": long_times})
EOF
[ $? -eq 0 ] || { echo "FAIL: the feeds could not be made"; exit 1; }
if command -v zip >/dev/null; then
  mkdir "$work/plain" && (cd "$work/lf" && cp ./*.txt "$work/plain/")
  (cd "$work/plain" && zip -q -P secret "$work/encrypted.zip" ./*.txt)
fi

# run NAME MAX_KB STATUS MESSAGE FEED [ARGS...]: converts under a 4 GiB
# address space cap; the status, the message (standard error, or its
# first line) and, unsanitized, the peak memory in KB are checked.
run() {
  local name=$1 max_kb=$2 want_status=$3 want_message=$4 feed=$5
  shift 5
  local cap=(prlimit --as=4294967296)
  [ "$sanitized" -eq 1 ] && cap=()
  /usr/bin/time -f '%M' -o "$work/peak" timeout 300 "${cap[@]}" "$tool" --import-gtfs "$work/$feed" "$@" \
    >"$work/out" 2>"$work/err"
  local status=$?
  check "$name: status" "$want_status" "$status"
  check "$name: message" "$want_message" "$(head -c 400 "$work/err" | head -n 1)"
  local peak; peak=$(tail -n 1 "$work/peak")
  if [ "$sanitized" -eq 0 ] && [ "$peak" -gt "$max_kb" ]; then
    echo "FAIL $name: peak memory $peak KB, more than $max_kb KB"
    fail=1
  fi
}

ok_summary() {  # ok_summary ROUTES SKIPPED STATIONS
  printf 'kelvaro-query: 转换完成：线路 %s 条，跳过线路 %s 条（没有经过两个站的车次），站点 %s 个，按距离分开的同名站名 0 个，换成“?”的字符 0 个，站点不存在的 stop_times 行 0 行。' "$1" "$2" "$3"
}

run "64 MiB of commas" 65536 1 "kelvaro-query: stops.txt 第 2 行：这一行超过 4096 个字段。" commas.zip
run "8 million columns" 65536 1 "kelvaro-query: stops.txt 第 1 行：这一行超过 4096 个字段。" header.zip
run "a line of 256 MiB" 65536 1 "kelvaro-query: stops.txt 第 2 行：这一行超过 1 MiB（1048576 字节）。" long_line.zip
run "one route row repeated for 64 MiB" 65536 0 "$(ok_summary 1 0 3)" repeated_route.zip
check "one route row repeated: one line" 1 "$(tr -cd '\n' <"$work/out" | wc -c)"
run "one trip repeated for 16 MiB" 65536 1 \
  "kelvaro-query: stop_times.txt 第 100002 行：一个车次的行超过 100000 行：“T1”。" endless_trip.zip
run "a million rows in trip order" 32768 0 "$(ok_summary 1 0 3)" many_trips_grouped.zip
cp "$work/out" "$work/grouped.txt"
run "a million rows shuffled" 65536 0 "$(ok_summary 1 0 3)" many_trips_shuffled.zip
check "shuffled rows: the same file" "$(od -An -tx1 <"$work/grouped.txt")" "$(od -An -tx1 <"$work/out")"

run "a table held twice" 65536 1 "kelvaro-query: zip 文件中有两个同名的表 stops.txt。" duplicate.zip
run "tables in one folder" 65536 0 "$(ok_summary 1 0 3)" nested.zip
run "tables in one folder beside __MACOSX" 65536 0 "$(ok_summary 1 0 3)" nested_mac.zip
run "tables in two folders" 65536 1 "kelvaro-query: GTFS 数据缺少必需的表 stops.txt。" two_folders.zip
run "an unknown compression method" 65536 1 "kelvaro-query: stops.txt：这个表在 zip 文件中的压缩方式无法读取。" unknown_method.zip
run "a bad check sum" 65536 1 "kelvaro-query: stops.txt：这个表在 zip 文件中已损坏。" bad_crc.zip
if [ -f "$work/encrypted.zip" ]; then
  run "an encrypted entry" 65536 1 "kelvaro-query: stops.txt：这个表在 zip 文件中加了密码，无法读取。" encrypted.zip
fi
run "a second byte-order mark" 65536 1 \
  "kelvaro-query: stops.txt 第 1 行：行首又出现字节顺序标记（BOM），可能是几个文件拼接在一起。" second_mark
run "no line to write" 65536 1 "kelvaro-query: GTFS 数据中没有一条线路有经过两个站的车次，没有可写的数据。" no_line \
  -o "$work/never.txt"
check "no line to write: no file" no "$([ -e "$work/never.txt" ] && echo yes || echo no)"

run "LF line ends" 65536 0 "$(ok_summary 1 0 3)" lf
cp "$work/out" "$work/lf.txt"
run "CR line ends" 65536 0 "$(ok_summary 1 0 3)" cr
check "CR line ends: the same file as LF" "$(od -An -tx1 <"$work/lf.txt")" "$(od -An -tx1 <"$work/out")"

# The output file.
mkfifo "$work/fifo"
cat "$work/fifo" >"$work/from_fifo.txt" &
reader=$!
timeout 60 "$tool" --import-gtfs "$work/lf" -o "$work/fifo" 2>/dev/null; status=$?
wait "$reader"
check "-o a FIFO: status" 0 "$status"
check "-o a FIFO: still a FIFO" yes "$([ -p "$work/fifo" ] && echo yes || echo no)"
check "-o a FIFO: the bytes went through it" "$(od -An -tx1 <"$work/lf.txt")" "$(od -An -tx1 <"$work/from_fifo.txt")"

mkdir "$work/target" && printf 'old' >"$work/target/data.txt"
ln -s target/data.txt "$work/link.txt"
"$tool" --import-gtfs "$work/lf" -o "$work/link.txt" 2>/dev/null; status=$?
check "-o a symlink: status" 0 "$status"
check "-o a symlink: still a link" "target/data.txt" "$(readlink "$work/link.txt")"
check "-o a symlink: the file it names written" "$(od -An -tx1 <"$work/lf.txt")" "$(od -An -tx1 <"$work/target/data.txt")"
check "-o a symlink: nothing left beside the file" "data.txt" "$(ls "$work/target")"
ln -s target/new.txt "$work/dangling.txt"
"$tool" --import-gtfs "$work/lf" -o "$work/dangling.txt" 2>/dev/null
check "-o a dangling symlink: the file it names made" "$(od -An -tx1 <"$work/lf.txt")" \
  "$(od -An -tx1 <"$work/target/new.txt" 2>/dev/null)"

if [ "$(id -u)" -eq 0 ]; then
  mknod "$work/null" c 1 3
  "$tool" --import-gtfs "$work/lf" -o "$work/null" 2>/dev/null; status=$?
  check "-o a character device: status" 0 "$status"
  check "-o a character device: still one" yes "$([ -c "$work/null" ] && echo yes || echo no)"
fi

# A replaced file keeps its mode (and, run as root, its owner and group); a
# new one gets what the umask leaves.
printf 'old' >"$work/private.txt" && chmod 600 "$work/private.txt"
"$tool" --import-gtfs "$work/lf" -o "$work/private.txt" 2>/dev/null
check "-o a private file: written" "$(od -An -tx1 <"$work/lf.txt")" "$(od -An -tx1 <"$work/private.txt")"
check "-o a private file: still private" 600 "$(stat -c %a "$work/private.txt")"
(umask 027 && "$tool" --import-gtfs "$work/lf" -o "$work/new_file.txt" 2>/dev/null)
check "-o a new file: the umask's mode" 640 "$(stat -c %a "$work/new_file.txt")"
if [ "$(id -u)" -eq 0 ]; then
  printf 'old' >"$work/theirs.txt" && chown 12345:23456 "$work/theirs.txt" && chmod 640 "$work/theirs.txt"
  "$tool" --import-gtfs "$work/lf" -o "$work/theirs.txt" 2>/dev/null
  check "-o another user's file as root: owner, group and mode kept" "12345:23456 640" \
    "$(stat -c '%u:%g %a' "$work/theirs.txt")"
fi

# The longest name a folder allows is written (its temporary name stays
# within the limit); a longer one is named as too long.
mkdir "$work/names"
longest=$(printf 'n%.0s' $(seq 1 251)).txt
"$tool" --import-gtfs "$work/lf" -o "$work/names/$longest" --geojson "$work/longest.geojson" 2>/dev/null; status=$?
check "-o a 255-byte name: status" 0 "$status"
check "-o a 255-byte name: written, nothing else left" "$longest" "$(ls "$work/names")"
err=$("$tool" --import-gtfs "$work/lf" -o "$work/names/x$longest" --geojson "$work/longest.geojson" 2>&1); status=$?
check "-o a 256-byte name: status" 1 "$status"
check "-o a 256-byte name: message" "kelvaro-query: 无法写入输出文件“$work/names/x$longest”：文件名太长。" "$err"
check "-o a 256-byte name: nothing left" "$longest" "$(ls "$work/names")"

if [ -w /dev/full ]; then
  err=$("$tool" --import-gtfs "$work/lf" 2>&1 >/dev/full); status=$?
  check ">/dev/full: status" 1 "$status"
  check ">/dev/full: message" "kelvaro-query: 无法写入标准输出：磁盘已满。" "$err"
fi

# Progress: the line's form and its quiet first second are the unit tests'
# (ProgressLineTest). Here: on a terminal the import ends with its summary
# and leaves no line behind (any line shown was wiped before it), and with
# standard error redirected no line is written at all. The child is held
# stopped for 1.5 s once it has started, so that its import outlasts the
# quiet second wherever it is not done within 50 ms, and the wiping is
# checked too.
python3 - "$tool" "$work/many_trips_shuffled.zip" "$work/progress.txt" >"$work/on_terminal" <<'EOF2'
import os, pty, signal, sys, time
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], [sys.argv[1], "--import-gtfs", sys.argv[2], "-o", sys.argv[3]])
time.sleep(0.05)
os.kill(pid, signal.SIGSTOP)
time.sleep(1.5)
os.kill(pid, signal.SIGCONT)
seen = b""
while True:
    try:
        chunk = os.read(fd, 4096)
    except OSError:
        break
    if not chunk:
        break
    seen += chunk
os.waitpid(pid, 0)
sys.stdout.write(seen.decode("utf-8", "replace"))
EOF2
last_line=$(tr '\r' '\n' <"$work/on_terminal" | grep -v '^ *$' | tail -n 1)
check "progress on a terminal: the summary comes last" "$(ok_summary 1 0 3)" "$last_line"
if grep -q '正在导入' "$work/on_terminal"; then
  check "progress on a terminal: the line wiped before the summary" yes \
    "$(grep -q $'\r *\rkelvaro-query: 转换完成' "$work/on_terminal" && echo yes || echo no)"
fi
"$tool" --import-gtfs "$work/many_trips_shuffled.zip" -o "$work/progress.txt" 2>"$work/redirected"
check "progress redirected: only the summary" 1 "$(wc -l <"$work/redirected")"
check "progress redirected: no line" no "$(grep -q '正在导入' "$work/redirected" && echo yes || echo no)"

# A signal while the file is written: the temporary file goes with the
# program, and the target keeps its bytes.
mkdir "$work/interrupted" && printf 'old' >"$work/interrupted/out.txt"
for signal in INT TERM HUP; do
  "$tool" --import-gtfs "$work/long_names.zip" -o "$work/interrupted/out.txt" 2>/dev/null &
  writer=$!
  for _ in $(seq 1 3000); do
    compgen -G "$work/interrupted/out.txt.tmp*" >/dev/null && break
    kill -0 "$writer" 2>/dev/null || break
    sleep 0.01
  done
  kill -s "$signal" "$writer" 2>/dev/null
  { wait "$writer"; } 2>/dev/null; status=$?
  if [ "$status" -eq 0 ]; then
    echo "note: the write ended before SIG$signal arrived"
  else
    check "SIG$signal during the write: ended by it" "$((128 + $(kill -l "$signal")))" "$status"
  fi
  # The coordinates file, written before the data file, may be there.
  check "SIG$signal during the write: nothing left" "out.txt" "$(ls "$work/interrupted" | grep -v -x out.geojson)"
  [ "$status" -eq 0 ] || check "SIG$signal during the write: the target unchanged" old "$(cat "$work/interrupted/out.txt")"
  printf 'old' >"$work/interrupted/out.txt"
done

finish
