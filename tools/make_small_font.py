#!/usr/bin/env python3
# Writes a small TrueType font, the font harness's seed and a test's fixture
# (fuzz/seeds/fuzz_font_file/small-abc.ttf): .notdef (empty), space, "A" (a triangle), "B" (a
# composite of A moved right), "C" (a square with repeated flags), mapped by a format 4 map.
# Usage: tools/make_small_font.py OUT.ttf
import struct, sys

def table_checksum(data):
    data += b"\0" * ((4 - len(data) % 4) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF

def simple(contours, xmin, ymin, xmax, ymax, flags_bytes, xs, ys):
    ends = b"".join(struct.pack(">H", e) for e in contours)
    return struct.pack(">hhhhh", len(contours), xmin, ymin, xmax, ymax) + ends + struct.pack(">H", 0) + flags_bytes + xs + ys

# A: three on-curve points (0,0) (500,700) (1000,0), coordinates as shorts.
glyph_a = simple([2], 0, 0, 1000, 700, bytes([1, 1, 1]),
                 struct.pack(">hhh", 0, 500, 500), struct.pack(">hhh", 0, 700, -700))
# C: a square, one flag repeated three times.
glyph_c = simple([3], 100, 0, 900, 800, bytes([1 | 8, 3]),
                 struct.pack(">hhhh", 100, 0, 800, 0), struct.pack(">hhhh", 0, 800, 0, -800))
# B: glyph 2 (A) moved by (200, 0), byte offsets (ARGS_ARE_XY_VALUES).
glyph_b = struct.pack(">hhhhh", -1, 200, 0, 1200, 700) + struct.pack(">HHbb", 0x0002, 2, 100, 0)
def pad(g): return g + b"\0" * (len(g) % 2)
glyphs = [b"", b"", pad(glyph_a), pad(glyph_b), pad(glyph_c)]
glyf = b"".join(glyphs)
loca, at = b"", 0
for g in glyphs:
    loca += struct.pack(">H", at // 2); at += len(g)
loca += struct.pack(">H", at // 2)
num = len(glyphs)

head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                   0, -200, 1200, 800, 0, 8, 2, 0, 0)
hhea = struct.pack(">Ihhh H hhh hhhhhhh h H", 0x00010000, 800, -200, 0, 1200, 0, -200, 1000,
                   1, 0, 0, 0, 0, 0, 0, 0, num)
maxp = struct.pack(">IH", 0x00005000, num)
hmtx = b"".join(struct.pack(">Hh", 1000, 0) for _ in range(num))
# cmap: space 0x20 -> 1, A B C 0x41..0x43 -> 2..4 by delta, the end segment 0xFFFF.
segments = [(0x20, 0x20, 1 - 0x20), (0x41, 0x43, 2 - 0x41), (0xFFFF, 0xFFFF, 1)]
n = len(segments)
search = 1
while search * 2 <= n: search *= 2
sub = struct.pack(">HHHHHH", 4, 0, 0, n * 2, search * 2, search.bit_length() - 1) + struct.pack(">H", (n - search) * 2)
sub += b"".join(struct.pack(">H", s[1]) for s in segments) + b"\0\0"
sub += b"".join(struct.pack(">H", s[0]) for s in segments)
sub += b"".join(struct.pack(">h", s[2] if s[2] < 32768 else s[2] - 65536) for s in segments)
sub += b"".join(struct.pack(">H", 0) for s in segments)
sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
cmap = struct.pack(">HH", 0, 1) + struct.pack(">HHI", 3, 1, 12) + sub

tables = sorted({b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
                 b"loca": loca, b"maxp": maxp}.items())
out = struct.pack(">IHHHH", 0x00010000, len(tables), 64, 2, len(tables) * 16 - 64)
offset = 12 + 16 * len(tables)
body = b""
for tag, data in tables:
    out += tag + struct.pack(">III", table_checksum(data), offset + len(body), len(data))
    body += data + b"\0" * ((4 - len(data) % 4) % 4)
open(sys.argv[1], "wb").write(out + body)
