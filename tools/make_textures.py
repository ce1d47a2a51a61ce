#!/usr/bin/env python3
"""Writes the tape skins and the interface sprites as PNG files, drawn from scratch.

Every picture is a function from a pixel centre to a colour, made of signed-distance shapes
(distance in pixels to a shape's edge, negative inside), so edges come out anti-aliased without
supersampling. PNG files are written with zlib and struct from the standard library.

- textures/tape/<snake_name>.png: 128 x 128 tiles that repeat seamlessly both ways (the tape
  repeats its skin along its length, one tile per tape width), white and pastel prints. Each has
  a material asset materials/tape/<Name>.json (lit, two-sided) that a tape item can wear;
  materials/tape/TapeBack.json is the plain adhesive side all skins share.
- textures/ui/<snake_name>.png: interface sprites. Buttons, bars and the level dot are white
  with a soft darker rim so the canvas can tint them; icons are white on transparent; the coin
  has its own gold.

Usage: tools/make_textures.py [ASSETS_DIR]   (default: the assets/ folder beside this tool)
"""

import json
import math
import os
import re
import struct
import sys
import zlib

TILE = 128


# --- PNG -----------------------------------------------------------------------------------------

def write_png(path, width, height, pixel):
    """`pixel(x, y)` gives (r, g, b, a) floats in 0..1 for the pixel centre (x + 0.5, y + 0.5)."""
    rows = bytearray()
    for y in range(height):
        rows.append(1)  # "sub" filter: flat areas become runs of zeros, which deflate well
        previous = (0, 0, 0, 0)
        for x in range(width):
            rgba = tuple(max(0, min(255, int(round(c * 255)))) for c in pixel(x + 0.5, y + 0.5))
            rows.extend((c - p) & 0xFF for c, p in zip(rgba, previous))
            previous = rgba

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


# --- colours and shapes --------------------------------------------------------------------------

def hex_colour(text, alpha=1.0):
    return (int(text[1:3], 16) / 255, int(text[3:5], 16) / 255, int(text[5:7], 16) / 255, alpha)


WHITE = (1.0, 1.0, 1.0, 1.0)
CLEAR = (1.0, 1.0, 1.0, 0.0)


def coverage(distance):
    """How much of a pixel a shape covers, from the signed distance (pixels) of its centre."""
    return max(0.0, min(1.0, 0.5 - distance))


def over(top, bottom, amount):
    """`top` painted over `bottom` with `amount` (0..1) of its own alpha; straight alpha."""
    a = top[3] * amount
    out_a = a + bottom[3] * (1 - a)
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    rgb = tuple((t * a + b * bottom[3] * (1 - a)) / out_a for t, b in zip(top[:3], bottom[:3]))
    return rgb + (out_a,)


def shade(colour, factor):
    return tuple(min(1.0, c * factor) for c in colour[:3]) + (colour[3],)


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def rounded_rect(x, y, cx, cy, half_w, half_h, radius):
    qx = abs(x - cx) - half_w + radius
    qy = abs(y - cy) - half_h + radius
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius


def segment(x, y, ax, ay, bx, by, half_width):
    """A capsule: the segment a-b thickened by `half_width`."""
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    h = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * h, py - dy * h) - half_width


def polygon(x, y, points):
    """Signed distance to a closed polygon (even-odd inside test)."""
    d = float("inf")
    inside = False
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        d = min(d, segment(x, y, ax, ay, bx, by, 0.0))
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return -d if inside else d


def star_points(cx, cy, outer, inner, count=5, turn=-math.pi / 2):
    points = []
    for k in range(count * 2):
        r = outer if k % 2 == 0 else inner
        angle = turn + k * math.pi / count
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return points


def wrapped(x, y, period, shape):
    """The nearest copy of a shape repeated every `period` pixels both ways (tiles seamlessly)."""
    return shape(((x + period / 2) % period) - period / 2, ((y + period / 2) % period) - period / 2)


# --- tape skins ----------------------------------------------------------------------------------

def stripes(ground, ink, period=32, share=0.45):
    def pixel(x, y):
        # Diagonal bands; the period divides the tile in both directions, so the tile repeats.
        t = ((x + y) / math.sqrt(2)) % (period / math.sqrt(2))
        band = period / math.sqrt(2) * share
        d = min(abs(t - band / 2) - band / 2, abs(t - period / math.sqrt(2) - band / 2) - band / 2)
        return over(ink, ground, coverage(d))
    return pixel


def dots(ground, ink, period=32, radius=7):
    def pixel(x, y):
        # Two offset grids make a staggered (hexagonal-ish) polka dot.
        d = min(wrapped(x, y, period, lambda u, v: circle(u, v, 0, 0, radius)),
                wrapped(x + period / 2, y + period / 2, period, lambda u, v: circle(u, v, 0, 0, radius)))
        return over(ink, ground, coverage(d))
    return pixel


def checks(ground, ink, period=32):
    def pixel(x, y):
        half = period / 2
        u, v = x % period, y % period
        du = min(abs(u - half), u, period - u)   # distance to a vertical border
        dv = min(abs(v - half), v, period - v)
        inside = (u < half) == (v < half)
        d = -min(du, dv) if inside else min(du, dv)
        return over(ink, ground, coverage(d))
    return pixel


def zigzag(ground, ink, second, period=32, amplitude=6, half_width=3.5):
    def pixel(x, y):
        colour = ground
        for offset, tone in ((0, ink), (period / 2, second)):
            phase = (x % period) / period
            wave = amplitude * (4 * abs(phase - 0.5) - 1)
            d = abs(((y + offset - wave) % period) - period / 2) - half_width
            colour = over(tone, colour, coverage(d))
        return colour
    return pixel


def stars(ground, ink, accent, period=64):
    big = star_points(0, 0, 13, 5.5)
    small = star_points(0, 0, 6, 2.6)

    def pixel(x, y):
        colour = ground
        d = wrapped(x, y, period, lambda u, v: polygon(u, v, big))
        colour = over(ink, colour, coverage(d))
        d = wrapped(x + period / 2, y + period / 2, period, lambda u, v: polygon(u, v, small))
        return over(accent, colour, coverage(d))
    return pixel


def hearts(ground, ink, period=32):
    def heart(u, v):
        # Two circles over a rotated square: the classic heart, point down.
        lobes = min(circle(u, v, -3.2, -2, 4.2), circle(u, v, 3.2, -2, 4.2))
        diamond = abs(u) + abs(v + 0.5) - 7.2
        return min(lobes, diamond)

    def pixel(x, y):
        d = min(wrapped(x, y, period, heart), wrapped(x + period / 2, y + period / 2, period, heart))
        return over(ink, ground, coverage(d))
    return pixel


TAPE_SKINS = [
    ("StripesSky", stripes(WHITE, hex_colour("#8CC8FF"))),
    ("StripesCoral", stripes(WHITE, hex_colour("#FF9A8F"))),
    ("StripesMint", stripes(hex_colour("#F4FFF8"), hex_colour("#7ED9B0"), period=16, share=0.5)),
    ("DotsSun", dots(hex_colour("#FFE680"), WHITE)),
    ("DotsLilac", dots(WHITE, hex_colour("#C7A8FF"), radius=6)),
    ("ChecksPeach", checks(WHITE, hex_colour("#FFC49A"))),
    ("ChecksMint", checks(hex_colour("#E9FFF4"), hex_colour("#9BE6C3"), period=16)),
    ("ZigzagCandy", zigzag(WHITE, hex_colour("#FF9FC8"), hex_colour("#8CC8FF"))),
    ("StarsNight", stars(hex_colour("#6C7BD9"), hex_colour("#FFE680"), WHITE)),
    ("HeartsPink", hearts(hex_colour("#FFE3EE"), hex_colour("#FF7FA8"))),
]

# The skin every player starts with; ShopController::DefaultTape wears the same texture.
DEFAULT_SKIN = "StripesSky"


# --- interface sprites ---------------------------------------------------------------------------

RIM = (0.0, 0.0, 0.0, 0.18)  # a soft darker rim under white sprites, so they read on white


def soft_shape(distance_of, fill=WHITE, rim_width=3.0):
    """A white shape with a thin translucent rim outside it, on transparent."""
    def pixel(x, y):
        d = distance_of(x, y)
        colour = over(RIM, CLEAR, coverage(d - rim_width))
        return over(fill, colour, coverage(d))
    return pixel


def round_button(size=128):
    c = size / 2
    return soft_shape(lambda x, y: circle(x, y, c, c, c - 4))


def rect_button(width=256, height=96, radius=30):
    return soft_shape(lambda x, y: rounded_rect(x, y, width / 2, height / 2, width / 2 - 4, height / 2 - 4, radius))


def bar_background(width=256, height=32):
    return soft_shape(lambda x, y: rounded_rect(x, y, width / 2, height / 2, width / 2 - 2, height / 2 - 2,
                                                height / 2 - 2), fill=(0.92, 0.92, 0.92, 1.0), rim_width=2.0)


def bar_fill(width=256, height=32):
    def pixel(x, y):
        d = rounded_rect(x, y, width / 2, height / 2, width / 2 - 5, height / 2 - 5, height / 2 - 5)
        # A lighter upper half gives the fill a little gloss under any tint.
        tone = 1.0 if y < height * 0.45 else 0.86
        return over((tone, tone, tone, 1.0), CLEAR, coverage(d))
    return pixel


def level_dot(size=32):
    c = size / 2
    return soft_shape(lambda x, y: circle(x, y, c, c, c - 3), rim_width=2.0)


def coin(size=128):
    c = size / 2
    gold, dark, light = hex_colour("#FFC83D"), hex_colour("#E09A1A"), hex_colour("#FFE58A")

    def pixel(x, y):
        colour = over(dark, CLEAR, coverage(circle(x, y, c, c, c - 4)))
        colour = over(gold, colour, coverage(circle(x, y, c, c - 3, c - 11)))
        # A raised inner ring and a star stamped in the middle.
        ring = abs(circle(x, y, c, c - 3, c - 22)) - 2.5
        colour = over(dark, colour, coverage(ring) * 0.6)
        colour = over(light, colour, coverage(polygon(x, y, star_points(c, c - 4, 26, 11))))
        # The shine: a light crescent at the upper left.
        shine = max(circle(x, y, c - 14, c - 18, 30), -circle(x, y, c - 6, c - 10, 30))
        return over(WHITE, colour, coverage(shine) * 0.35 * (circle(x, y, c, c - 3, c - 11) < 0))
    return pixel


def icon(distance_of, size=128):
    return lambda x, y: over(WHITE, CLEAR, coverage(distance_of(x, y)))


def gear(x, y, c=64.0):
    angle = math.atan2(y - c, x - c)
    r = math.hypot(x - c, y - c)
    # Eight teeth: the outer radius steps between two values with rounded-off flanks.
    tooth = 0.5 + 0.5 * math.tanh(4.0 * math.cos(8 * angle))
    outer = 36 + 10 * tooth
    return max(r - outer, -(r - 15))


def speaker(x, y):
    body = polygon(x, y, [(22, 50), (40, 50), (62, 30), (62, 98), (40, 78), (22, 78)])
    return body


def arc(x, y, cx, cy, radius, half_width, half_angle):
    """A ring piece facing +x, `half_angle` radians either side, with round ends."""
    angle = math.atan2(y - cy, x - cx)
    if abs(angle) <= half_angle:
        return abs(math.hypot(x - cx, y - cy) - radius) - half_width
    ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (half_angle, -half_angle)]
    return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - half_width


def sound_on(x, y):
    return min(speaker(x, y), arc(x, y, 62, 64, 16, 4, 0.9), arc(x, y, 62, 64, 32, 4, 0.9))


def sound_off(x, y):
    cross = min(segment(x, y, 76, 48, 104, 80, 5), segment(x, y, 104, 48, 76, 80, 5))
    return min(speaker(x, y), cross)


def vibration(x, y):
    phone = rounded_rect(x, y, 64, 64, 20, 34, 7)
    screen = rounded_rect(x, y, 64, 62, 13, 24, 2)
    body = max(phone, -screen)
    waves = min(arc(x, y, 64, 64, 32, 3.5, 0.55), arc(-x + 128, y, 64, 64, 32, 3.5, 0.55),
                arc(x, y, 64, 64, 44, 3.5, 0.45), arc(-x + 128, y, 64, 64, 44, 3.5, 0.45))
    return min(body, waves)


def ads(x, y):
    """A screen with a play triangle: the "watch a video" offer."""
    frame = rounded_rect(x, y, 64, 60, 46, 34, 8)
    inner = rounded_rect(x, y, 64, 60, 38, 26, 4)
    play = polygon(x, y, [(54, 44), (54, 76), (80, 60)])
    stand = min(segment(x, y, 64, 94, 64, 104, 4), segment(x, y, 46, 106, 82, 106, 4))
    return min(max(frame, -inner), play, stand)


def tick(x, y):
    return min(segment(x, y, 28, 66, 52, 90, 9), segment(x, y, 52, 90, 100, 38, 9))


UI_SPRITES = [
    ("Coin", 128, 128, coin()),
    ("ButtonRound", 128, 128, round_button()),
    ("ButtonRounded", 256, 96, rect_button()),
    ("IconSettings", 128, 128, icon(gear)),
    ("IconSoundOn", 128, 128, icon(sound_on)),
    ("IconSoundOff", 128, 128, icon(sound_off)),
    ("IconVibration", 128, 128, icon(vibration)),
    ("IconAds", 128, 128, icon(ads)),
    ("IconTick", 128, 128, icon(tick)),
    ("ProgressBarBackground", 256, 32, bar_background()),
    ("ProgressBarFill", 256, 32, bar_fill()),
    ("LevelDot", 32, 32, level_dot()),
]


def file_name(name):
    """StripesSky -> stripes_sky, ButtonRound -> button_round."""
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name).lower()


def write_json(path, value):
    with open(path, "w") as f:
        json.dump(value, f)
        f.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    for folder in ("textures/tape", "textures/ui", "materials/tape"):
        os.makedirs(os.path.join(assets, folder), exist_ok=True)

    for name, pixel in TAPE_SKINS:
        texture = "textures/tape/" + file_name(name) + ".png"
        write_png(os.path.join(assets, texture), TILE, TILE, pixel)
        write_json(os.path.join(assets, "materials/tape", name + ".json"),
                   {"type": "Material", "fields": {"shader": "Lit", "twoSided": True, "mainTexture": texture}})
    write_json(os.path.join(assets, "materials/tape/TapeBack.json"),
               {"type": "Material", "fields": {"shader": "Lit", "twoSided": True, "color": [0.97, 0.96, 0.92, 1]}})

    for name, width, height, pixel in UI_SPRITES:
        write_png(os.path.join(assets, "textures/ui", file_name(name) + ".png"), width, height, pixel)
    print("wrote %d tape skins and %d interface sprites into %s"
          % (len(TAPE_SKINS), len(UI_SPRITES), os.path.normpath(os.path.join(assets, "textures"))))


if __name__ == "__main__":
    main()
