#!/usr/bin/env python3
"""Writes framework/encoding/gb18030_two_byte.inc: the Unicode character of
every two-byte GB18030 code (lead 0x81-0xFE, trail 0x40-0x7E and 0x80-0xFE,
in that order), taken from Python's own GB18030 codec. The table is kept in
the sources; run this again only to check or remake it:

    python3 tools/make_gb18030_table.py > framework/encoding/gb18030_two_byte.inc
"""

TRAILS = list(range(0x40, 0x7F)) + list(range(0x80, 0xFF))


def main():
    print("// Made by tools/make_gb18030_table.py: the UTF-16 unit of each two-byte")
    print("// GB18030 code, lead byte 0x81 to 0xFE, trail bytes 0x40-0x7E, 0x80-0xFE.")
    for lead in range(0x81, 0xFF):
        units = [ord(bytes([lead, trail]).decode("gb18030")) for trail in TRAILS]
        for start in range(0, len(units), 12):
            print(" ".join("0x%04X," % unit for unit in units[start:start + 12]))


if __name__ == "__main__":
    main()
