#!/usr/bin/env python3
"""Writes the world icons of the start menu's world row as PNG files, drawn from scratch.

One icon per world (textures/ui/world_<n>.png, 128 x 128): a small round planet in the world's
colour with a ring of tape across it and a few craters, so the row's "this world" and "next world"
icons tell worlds apart by colour and outline. The shapes and the PNG writer are those of
make_textures.py.

Usage: tools/make_world_icons.py [ASSETS_DIR]   (default: the assets/ folder beside this tool)
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_textures import CLEAR, circle, coverage, hex_colour, over, segment, shade, write_png  # noqa: E402

SIZE = 128

# Ground and tape colours, one pair per world, in world order.
WORLDS = [
    ("#5DBB63", "#F4E285"),  # meadow green, pale yellow tape
    ("#4A90D9", "#F7A1C4"),  # sea blue, pink tape
]


def planet(ground, tape):
    ground_c, tape_c = hex_colour(ground), hex_colour(tape)
    rim = shade(ground_c, 0.6)
    crater = shade(ground_c, 0.82)
    c = SIZE / 2

    def pixel(x, y):
        out = CLEAR
        body = circle(x, y, c, c, 44)
        out = over(rim, out, coverage(body - 0.0))
        out = over(ground_c, out, coverage(body + 5))
        for cx, cy, r in ((48, 46, 9), (78, 80, 7), (82, 44, 5)):
            out = over(crater, out, coverage(max(circle(x, y, cx, cy, r), body + 5)))
        # The tape: a band tilted across the planet, its ends past the rim.
        angle = math.radians(-28)
        dx, dy = math.cos(angle) * 58, math.sin(angle) * 58
        band = segment(x, y, c - dx, c - dy, c + dx, c + dy, 8)
        out = over(shade(tape_c, 0.7), out, coverage(band))
        out = over(tape_c, out, coverage(band + 2.5))
        return out

    return pixel


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    os.makedirs(os.path.join(assets, "textures/ui"), exist_ok=True)
    for n, (ground, tape) in enumerate(WORLDS):
        write_png(os.path.join(assets, "textures/ui", "world_%d.png" % n), SIZE, SIZE, planet(ground, tape))
    print("wrote %d world icons into %s" % (len(WORLDS), os.path.normpath(os.path.join(assets, "textures/ui"))))


if __name__ == "__main__":
    main()
