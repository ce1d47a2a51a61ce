#!/usr/bin/env python3
"""Checks a screenshot of a level: the scene covers the screen (few pixels are left the clear
colour) and it is a picture, not a flat fill (many distinct colours).

Usage: check_screenshot.py FILE.png R G B
Reads 8-bit RGB or RGBA PNG files with the standard library only (zlib for the pixel data).
"""
import struct
import sys
import zlib

AT_MOST_CLEAR = 0.10   # share of pixels that may be left the clear colour
COLOURS = 64           # distinct colours a lit, shaded scene shows at the least


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"unsupported PNG (depth {depth}, colour type {colour}, interlace {interlace})")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
            elif kind != 0:
                raise ValueError(f"bad filter type {kind} in row {y}")
        rows.append(line)
        prev = line
    return width, height, channels, rows


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    path = sys.argv[1]
    clear = tuple(int(v) for v in sys.argv[2:5])
    try:
        width, height, channels, rows = read_png(path)
    except (OSError, ValueError, zlib.error) as e:
        print(f"check_screenshot: {path}: {e}", file=sys.stderr)
        return 1
    total = width * height
    clear_pixels = 0
    colours = set()
    for line in rows:
        for x in range(0, width * channels, channels):
            pixel = tuple(line[x:x + 3])
            colours.add(pixel)
            if pixel == clear:
                clear_pixels += 1
    print(f"check_screenshot: {path}: {width}x{height}, {clear_pixels} clear-colour pixels, {len(colours)} colours")
    if total == 0 or clear_pixels > AT_MOST_CLEAR * total:
        print(f"check_screenshot: more than {AT_MOST_CLEAR:.0%} of the pixels are the clear colour {clear}: "
              "no level drawn?", file=sys.stderr)
        return 1
    if len(colours) < COLOURS:
        print(f"check_screenshot: fewer than {COLOURS} colours: a flat fill, not a lit scene", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
