#!/usr/bin/env python3
"""Draws Kelvaro's application icon (a side view of a bus) and writes res/kelvaro.ico.

The .ico is generated, and committed so that a build needs no Python. After
changing the drawing, regenerate it from the repository's root with
    python3 tools/make_icon.py
which also writes an enlarged preview to build/icon-preview/icon-preview.png,
drawn from the .ico read back, so what you look at is what Windows gets.
    python3 tools/make_icon.py --check [FILE]
only reads an .ico back and verifies its nine images (exit status 1 if not).

Standard library only. Each size has its own pixel layout rather than one
scaled drawing, so that the 16-pixel image stays a crisp, readable bus.
"""

import argparse
import os
import struct
import sys
import zlib

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ICO_PATH = os.path.join(REPO, "res", "kelvaro.ico")
PREVIEW_DIR = os.path.join(REPO, "build", "icon-preview")

SIZES = (48, 32, 16)
DEPTHS = (24, 8, 4)

# The drawing is made of roles; each colour depth maps the roles to colours.
# True colour gets a soft vertical shade on the body and the glass.
BODY, BODY_LOW, OUTLINE, GLASS, STRIPE, WHEEL, HUB, LAMP = range(8)

TRUE_COLOURS = {
    BODY: (0x1E, 0x6E, 0xD8),
    BODY_LOW: (0x12, 0x4A, 0xA0),
    OUTLINE: (0x0A, 0x22, 0x55),
    GLASS: (0xF4, 0xF8, 0xFF),
    STRIPE: (0xFF, 0xC8, 0x1E),
    WHEEL: (0x26, 0x26, 0x2C),
    HUB: (0xB4, 0xB8, 0xC0),
    LAMP: (0xFF, 0xF0, 0x8C),
}

# The 16 colours every display has; the 4-bit image uses them as its palette.
VGA16 = (
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
)

# Chosen by eye, not by nearest distance: nearest would turn the body navy
# and lose the contrast with the outline.
VGA_FOR_ROLE = {
    BODY: (0x00, 0x00, 0xFF),
    BODY_LOW: (0x00, 0x00, 0x80),
    OUTLINE: (0x00, 0x00, 0x80),
    GLASS: (0xFF, 0xFF, 0xFF),
    STRIPE: (0xFF, 0xFF, 0x00),
    WHEEL: (0x00, 0x00, 0x00),
    HUB: (0xC0, 0xC0, 0xC0),
    LAMP: (0xFF, 0xFF, 0x00),
}

# Pixel layouts, all coordinates inclusive. The bus faces right.
#   body: x0, y0, x1, y1, rear corner radius, front-top corner radius
#   outline: width of the dark edge; skirt: first row of the darker lower body
#   panes: side windows (x0, x1) on rows glass_rows; windscreen: x0, y0, x1, y1
#   wheels: centres (x, y), radius, hub radius, arch: extra radius of the dark arch
LAYOUTS = {
    48: dict(body=(1, 7, 46, 37, 4, 8), outline=2, skirt=31,
             glass_rows=(11, 22), panes=((5, 12), (15, 22), (25, 32)),
             windscreen=(35, 11, 43, 27), stripe=(26, 27), lamp=(42, 31, 44, 33),
             wheels=((12.5, 38.5), (34.5, 38.5)), wheel_r=6.6, hub_r=2.6, arch=1.6),
    32: dict(body=(1, 5, 30, 25, 3, 5), outline=1, skirt=21,
             glass_rows=(8, 14), panes=((4, 8), (11, 15), (18, 21)),
             windscreen=(24, 8, 29, 18), stripe=(17, 17), lamp=(28, 21, 29, 22),
             wheels=((8.5, 26.5), (23.5, 26.5)), wheel_r=4.4, hub_r=1.5, arch=1.0),
    16: dict(body=(0, 2, 15, 12, 2, 3.5), outline=1, skirt=None,
             glass_rows=(4, 6), panes=((2, 4), (6, 8), (10, 11)),
             windscreen=(13, 4, 14, 8), stripe=None, lamp=(14, 10, 14, 10),
             wheels=((4.5, 13.5), (11.5, 13.5)), wheel_r=2.4, hub_r=0.6, arch=0.0),
}


def in_round_rect(x, y, x0, y0, x1, y1, rear_r, front_r):
    """Pixel (x, y) inside the rectangle with rounded rear and front-top corners."""
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    px, py = x + 0.5, y + 0.5
    corners = (
        (x0 + rear_r, y0 + rear_r, rear_r, px < x0 + rear_r and py < y0 + rear_r),
        (x0 + rear_r, y1 + 1 - rear_r, rear_r, px < x0 + rear_r and py > y1 + 1 - rear_r),
        (x1 + 1 - front_r, y0 + front_r, front_r, px > x1 + 1 - front_r and py < y0 + front_r),
        (x1 + 1 - rear_r, y1 + 1 - rear_r, rear_r, px > x1 + 1 - rear_r and py > y1 + 1 - rear_r),
    )
    for cx, cy, r, in_corner in corners:
        if in_corner and (px - cx) ** 2 + (py - cy) ** 2 > r * r:
            return False
    return True


def in_circle(x, y, centre, r):
    return (x + 0.5 - centre[0]) ** 2 + (y + 0.5 - centre[1]) ** 2 <= r * r


def draw_roles(size):
    """The icon as a grid of roles; None is transparent."""
    lay = LAYOUTS[size]
    x0, y0, x1, y1, rear_r, front_r = lay["body"]
    w = lay["outline"]
    grid = [[None] * size for _ in range(size)]

    def paint(role, test):
        for y in range(size):
            for x in range(size):
                if test(x, y):
                    grid[y][x] = role

    paint(OUTLINE, lambda x, y: in_round_rect(x, y, x0, y0, x1, y1, rear_r, front_r))
    paint(BODY, lambda x, y: in_round_rect(x, y, x0 + w, y0 + w, x1 - w, y1 - w,
                                           max(rear_r - w, 0), max(front_r - w, 0)))
    if lay["skirt"] is not None:
        paint(BODY_LOW, lambda x, y: y >= lay["skirt"] and grid[y][x] == BODY)
    if lay["stripe"] is not None:
        s0, s1 = lay["stripe"]
        paint(STRIPE, lambda x, y: s0 <= y <= s1 and grid[y][x] in (BODY, BODY_LOW))
    g0, g1 = lay["glass_rows"]
    for p0, p1 in lay["panes"]:
        paint(GLASS, lambda x, y: p0 <= x <= p1 and g0 <= y <= g1)
    wx0, wy0, wx1, wy1 = lay["windscreen"]
    # The windscreen follows the rounded front so glass never pokes through the roof.
    paint(GLASS, lambda x, y: wx0 <= x <= wx1 and wy0 <= y <= wy1
          and in_round_rect(x, y, x0 + w, y0 + w + 1, x1 - w, y1,
                            0, max(front_r - w - 1, 0)))
    lx0, ly0, lx1, ly1 = lay["lamp"]
    paint(LAMP, lambda x, y: lx0 <= x <= lx1 and ly0 <= y <= ly1)
    for centre in lay["wheels"]:
        if lay["arch"]:
            paint(OUTLINE, lambda x, y: grid[y][x] is not None
                  and in_circle(x, y, centre, lay["wheel_r"] + lay["arch"]))
        paint(WHEEL, lambda x, y: in_circle(x, y, centre, lay["wheel_r"]))
        if lay["hub_r"]:
            paint(HUB, lambda x, y: in_circle(x, y, centre, lay["hub_r"]))
    return grid


def shade(rgb, factor):
    return tuple(max(0, min(255, round(c * factor))) for c in rgb)


def true_colour_pixels(grid):
    """RGB rows (None where transparent) with a light-to-dark shade top to bottom."""
    size = len(grid)
    rows = []
    for y, line in enumerate(grid):
        factor = 1.12 - 0.24 * y / (size - 1)
        row = []
        for role in line:
            if role is None:
                row.append(None)
            elif role in (BODY, BODY_LOW, GLASS):
                row.append(shade(TRUE_COLOURS[role], factor if role != GLASS else min(1.0, factor)))
            else:
                row.append(TRUE_COLOURS[role])
        rows.append(row)
    return rows


def image_for(size, depth):
    """(rgb rows, palette or None): what one entry of the .ico holds."""
    grid = draw_roles(size)
    if depth == 4:
        rows = [[None if r is None else VGA_FOR_ROLE[r] for r in line] for line in grid]
        return rows, list(VGA16)
    rows = true_colour_pixels(grid)
    if depth == 24:
        return rows, None
    # The 256-colour image keeps every true colour: the drawing uses far fewer.
    used = sorted({p for line in rows for p in line if p is not None})
    palette = [(0, 0, 0)] + used
    if len(palette) > 256:
        raise SystemExit("the drawing uses more than 256 colours")
    return rows, palette + [(0, 0, 0)] * (256 - len(palette))


def row_stride(width, bits):
    return (width * bits + 31) // 32 * 4


def pack_indices(indices, bits):
    out = bytearray()
    per_byte = 8 // bits
    for i in range(0, len(indices), per_byte):
        byte = 0
        for j, v in enumerate(indices[i:i + per_byte]):
            byte |= v << (8 - bits * (j + 1))
        out.append(byte)
    return bytes(out)


def encode_dib(rows, palette, depth):
    """BITMAPINFOHEADER, palette, colour bits and AND mask, rows bottom-up."""
    size = len(rows)
    colour = bytearray()
    mask = bytearray()
    lookup = {c: i for i, c in reversed(list(enumerate(palette)))} if palette else None
    for line in reversed(rows):
        if depth == 24:
            bits = b"".join(bytes((0, 0, 0)) if p is None else bytes((p[2], p[1], p[0]))
                            for p in line)
        else:
            # Transparent pixels are black (index 0 in both palettes) so the
            # AND/XOR pair leaves the background untouched.
            bits = pack_indices([0 if p is None else lookup[p] for p in line], depth)
        colour += bits.ljust(row_stride(size, depth), b"\0")
        mask += pack_indices([1 if p is None else 0 for p in line], 1).ljust(
            row_stride(size, 1), b"\0")
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, depth, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette) if palette else b""
    return header + pal + bytes(colour) + bytes(mask)


def build_ico():
    images = []
    for size in SIZES:
        for depth in DEPTHS:
            rows, palette = image_for(size, depth)
            images.append((size, depth, encode_dib(rows, palette, depth)))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, depth, data in images:
        colour_count = 16 if depth == 4 else 0
        out += struct.pack("<BBBBHHII", size, size, colour_count, 0, 1, depth,
                           len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    return bytes(out)


def parse_ico(data):
    """Entries as (size, depth, rgba rows); raises ValueError on any inconsistency."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        raise ValueError("not an icon file")
    entries = []
    for i in range(count):
        w, h, ncol, _, planes, bpp, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        if offset + length > len(data):
            raise ValueError("entry %d runs past the end of the file" % i)
        hdr = struct.unpack_from("<IiiHHIIiiII", data, offset)
        hsize, dw, dh, dplanes, dbpp, compression = hdr[:6]
        if (hsize, dw, dh, dplanes, dbpp, compression) != (40, w, 2 * h, 1, bpp, 0):
            raise ValueError("entry %d: bitmap header disagrees with the directory" % i)
        if w != h or planes != 1 or ncol != (16 if bpp == 4 else 0):
            raise ValueError("entry %d: odd directory fields" % i)
        pos = offset + 40
        palette = []
        if bpp <= 8:
            for k in range(1 << bpp):
                b, g, r, _ = data[pos + 4 * k:pos + 4 * k + 4]
                palette.append((r, g, b))
            pos += 4 << bpp
        colour_stride, mask_stride = row_stride(w, bpp), row_stride(w, 1)
        mask_pos = pos + colour_stride * h
        if mask_pos + mask_stride * h != offset + length:
            raise ValueError("entry %d: wrong data length" % i)
        rows = []
        for y in range(h):
            src = h - 1 - y
            crow = data[pos + src * colour_stride:pos + (src + 1) * colour_stride]
            mrow = data[mask_pos + src * mask_stride:mask_pos + (src + 1) * mask_stride]
            row = []
            for x in range(w):
                transparent = mrow[x // 8] >> (7 - x % 8) & 1
                if bpp == 24:
                    b, g, r = crow[3 * x:3 * x + 3]
                    rgb = (r, g, b)
                else:
                    per = 8 // bpp
                    idx = crow[x // per] >> (8 - bpp * (x % per + 1)) & ((1 << bpp) - 1)
                    rgb = palette[idx]
                row.append(None if transparent else rgb)
            rows.append(row)
        entries.append((w, bpp, rows))
    return entries


def check(path):
    try:
        with open(path, "rb") as f:
            entries = parse_ico(f.read())
    except (OSError, ValueError, struct.error) as err:
        print("%s: %s" % (path, err), file=sys.stderr)
        return False
    found = sorted((size, depth) for size, depth, _ in entries)
    wanted = sorted((size, depth) for size in SIZES for depth in DEPTHS)
    if found != wanted:
        print("%s: images %s, expected %s" % (path, found, wanted), file=sys.stderr)
        return False
    for size, depth, rows in entries:
        opaque = sum(p is not None for row in rows for p in row)
        if not 0 < opaque < size * size:
            print("%s: %dx%d %d-bit is blank or has no transparent background"
                  % (path, size, size, depth), file=sys.stderr)
            return False
    print("%s: %d images, sizes and depths as expected" % (path, len(entries)))
    return True


def write_png(path, pixels):
    """Writes rows of RGB tuples as an 8-bit RGB PNG."""
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def write_preview(path, entries, cell=288, gap=8):
    """One row per depth, one column per size, each enlarged to the same cell on
    a checkerboard, with the actual-size images along the bottom."""
    by_key = {(size, depth): rows for size, depth, rows in entries}
    width = gap + len(SIZES) * (cell + gap)
    height = gap + len(DEPTHS) * (cell + gap) + max(SIZES) + gap
    canvas = [[(255, 255, 255)] * width for _ in range(height)]

    def blit(rows, left, top, k):
        for y, row in enumerate(rows):
            for x, p in enumerate(row):
                for dy in range(k):
                    for dx in range(k):
                        cx, cy = left + x * k + dx, top + y * k + dy
                        if p is None:
                            p_show = (204, 204, 204) if (cx // 6 + cy // 6) % 2 else (240, 240, 240)
                        else:
                            p_show = p
                        canvas[cy][cx] = p_show

    for r, depth in enumerate(DEPTHS):
        for c, size in enumerate(SIZES):
            blit(by_key[(size, depth)], gap + c * (cell + gap), gap + r * (cell + gap),
                 cell // size)
    left = gap
    for depth in DEPTHS:
        for size in SIZES:
            blit(by_key[(size, depth)], left, gap + len(DEPTHS) * (cell + gap), 1)
            left += size + 4
    write_png(path, canvas)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", nargs="?", const=ICO_PATH, metavar="FILE",
                        help="only verify an existing .ico (default: res/kelvaro.ico)")
    args = parser.parse_args()
    if args.check:
        return 0 if check(args.check) else 1
    data = build_ico()
    os.makedirs(os.path.dirname(ICO_PATH), exist_ok=True)
    with open(ICO_PATH, "wb") as f:
        f.write(data)
    if not check(ICO_PATH):
        return 1
    os.makedirs(PREVIEW_DIR, exist_ok=True)
    preview = os.path.join(PREVIEW_DIR, "icon-preview.png")
    write_preview(preview, parse_ico(data))
    print("preview: %s" % os.path.relpath(preview, os.getcwd()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
