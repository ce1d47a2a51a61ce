#!/usr/bin/env python3
"""Checks a screenshot of the dressing scene (scenes/dev/Dressing.json, 540 x 960): the sky is a
gradient (its top and the band just above the horizon differ), and the grass beside the path is
blades, not a flat strip (the band where the right-hand patch stands holds many colours).

Usage: check_dressing.py FILE.png
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_screenshot import read_png  # noqa: E402

SKY_DIFFERENCE = 40  # summed over R, G and B, between the top and the horizon
GRASS_COLOURS = 250  # distinct colours among the blades (the bare ground shows about 90)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    width, height, channels, rows = read_png(sys.argv[1])

    def pixel(x, y):
        line = rows[int(y * height)]
        i = int(x * width) * channels
        return tuple(line[i:i + 3])

    top = pixel(0.5, 0.12)
    horizon = pixel(0.5, 0.41)
    difference = sum(abs(a - b) for a, b in zip(top, horizon))
    failures = []
    if difference < SKY_DIFFERENCE:
        failures.append(f"sky top {top} and horizon {horizon} differ by {difference} (< {SKY_DIFFERENCE})")
    colours = set()
    for y in range(int(0.44 * height), int(0.47 * height)):
        for x in range(int(0.63 * width), int(0.86 * width)):
            i = x * channels
            colours.add(tuple(rows[y][i:i + 3]))
    if len(colours) < GRASS_COLOURS:
        failures.append(f"the grass band shows {len(colours)} colours (< {GRASS_COLOURS})")
    for f in failures:
        print(f"check_dressing: {sys.argv[1]}: {f}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
