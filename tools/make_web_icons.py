#!/usr/bin/env python3
"""Draws the web page's icons (web/site/icon-192.png, icon-512.png): a strip of yellow tape across
a sky-blue tile. Standard library only; the same bytes every run."""
import math
import os
import struct
import zlib


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(size):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = x / size, y / size
            sky = (int(109 + 80 * v), int(179 + 48 * v), int(232 + 15 * v))
            # the tape: a band across the tile, slightly curved, with a darker edge
            centre = 0.55 - 0.35 * (u - 0.5) + 0.06 * math.sin(u * math.pi * 2)
            d = abs(v - centre)
            if d < 0.11:
                colour = (255, 210, 63) if d < 0.095 else (200, 150, 20)
            else:
                colour = sky
            row.extend(colour)
        rows.append(row)
    return png(size, size, rows)


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "site")
    for size in (192, 512):
        with open(os.path.join(out, "icon-%d.png" % size), "wb") as f:
            f.write(icon(size))
