#!/usr/bin/env python3
"""Checks a screenshot of the victory screen (templates/ui/Screens.json, laid out on a portrait
screen): the golden title, the counted coins (gold text and the coin icon), the unlock block with
its pink fill beside the empty grey part, the green multiply button and the grey decline button,
each found by its colour in the band of rows where the template puts it.

Usage: check_victory.py FILE.png
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_screenshot import read_png  # noqa: E402

# (what, height of the band's centre as a fraction of the screen from the bottom, half height as
# a fraction, colour, fewest pixels within TOLERANCE of it as a fraction of the screen's pixels)
BANDS = [
    ("title", 0.80, 0.05, (255, 219, 77), 0.002),
    ("counted coins", 0.66, 0.04, (255, 230, 102), 0.0005),
    ("unlock fill", 0.46, 0.08, (250, 140, 204), 0.004),
    ("unlock empty part", 0.46, 0.08, (77, 77, 97), 0.002),
    ("multiply button", 0.22, 0.04, (69, 191, 92), 0.01),
    ("decline button", 0.12, 0.03, (140, 140, 158), 0.005),
]
TOLERANCE = 40


def near(pixel, colour):
    return sum((a - b) ** 2 for a, b in zip(pixel, colour)) <= TOLERANCE ** 2


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    path = sys.argv[1]
    try:
        width, height, channels, rows = read_png(path)
    except (OSError, ValueError) as e:
        print(f"check_victory: {path}: {e}", file=sys.stderr)
        return 1
    total = width * height
    failed = False
    for name, centre, half, colour, share in BANDS:
        top = max(0, int(height * (1 - centre - half)))
        bottom = min(height, int(height * (1 - centre + half)))
        count = 0
        for y in range(top, bottom):
            line = rows[y]
            for x in range(0, width * channels, channels):
                if near(tuple(line[x:x + 3]), colour):
                    count += 1
        ok = count >= share * total
        print(f"check_victory: {name}: {count} pixels near {colour} in rows {top}..{bottom}"
              + ("" if ok else f", fewer than {int(share * total)}"))
        failed = failed or not ok
    if failed:
        print(f"check_victory: {path} does not show the whole victory screen", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
