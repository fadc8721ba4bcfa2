#!/usr/bin/env python3
"""A simple CPTOND-to-route-data reader, as a yardstick for the importer's speed.

It reads each folder's stops layer (.dbf) record by record with struct, in
the encoding its .cpg names, groups the records by route_id, orders them by
sequence and writes one line per route, in GBK. It knows none of the
importer's naming, clustering or safety rules; it only does the reading work
a reader of these layers cannot avoid.
Usage: cptond_reference.py OUTPUT FOLDER...
"""
import glob
import os
import struct
import sys


def dbf_records(path, encoding):
    with open(path, "rb") as dbf:
        header = dbf.read(32)
        count, header_length, record_length = struct.unpack("<IHH", header[4:12])
        fields, offset = [], 1
        while True:
            descriptor = dbf.read(32)
            if descriptor[0] == 0x0D:
                break
            name = descriptor[:11].split(b"\0")[0].decode("ascii").lower()
            fields.append((name, offset, descriptor[16]))
            offset += descriptor[16]
        dbf.seek(header_length)
        for _ in range(count):
            record = dbf.read(record_length)
            if record[:1] == b"*":
                continue
            yield {name: record[start:start + width].split(b"\0")[0].strip().decode(encoding)
                   for name, start, width in fields}


def layer_encoding(dbf_path):
    cpg = dbf_path[:-4] + ".cpg"
    if os.path.exists(cpg):
        with open(cpg, encoding="ascii") as text:
            return text.read().strip() or "utf-8"
    return "utf-8"


def main(output, folders):
    lines = []
    for folder in folders:
        for path in sorted(glob.glob(os.path.join(folder, "*_stops.dbf"))):
            routes = {}
            for record in dbf_records(path, layer_encoding(path)):
                route = routes.setdefault(record["route_id"] or record["route_cn"], [record["route_cn"]])
                route.append((float(record["sequence"]), record["name_cn"].replace(" ", "_")))
            for name, *stops in routes.values():
                stops.sort(key=lambda stop: stop[0])
                lines.append(" ".join([name] + [stop for _, stop in stops]))
    with open(output, "w", encoding="gbk", errors="replace", newline="\r\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
