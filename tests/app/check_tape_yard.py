#!/usr/bin/env python3
"""Checks a screenshot of the tape yard against the run report that placed its objects.

Usage: check_tape_yard.py SCREENSHOT.png REPORT.json

The report's "tapeYard" section gives, in window pixels from the bottom left, where the camera
shows each dummy landmark (a shin, below where tapes land) and the centre of each tape stuck to
something. The picture must show:
- sky at the top: a blue above the ground's colour;
- each dummy in its own coral, not the sky;
- at least one stuck tape at its centre, not the sky, with the blue stripes of its print around
  that centre (a sheet that shows its plain back or no texture has none).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_screenshot import read_png  # noqa: E402

SKY_DISTANCE = 40  # sum of channel differences that sets a pixel apart from the sky
PRINT_REACH = 7    # pixels around a tape's centre searched for its stripes


def distance(a, b):
    return sum(abs(x - y) for x, y in zip(a, b))


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    shot, report_path = sys.argv[1:]
    width, height, channels, rows = read_png(shot)
    with open(report_path) as f:
        yard = json.load(f).get("tapeYard")
    if not yard:
        print("check_tape_yard: the report has no tapeYard section", file=sys.stderr)
        return 1

    def pixel(screen):
        x = min(width - 1, max(0, int(screen[0])))
        y = min(height - 1, max(0, height - 1 - int(screen[1])))
        return tuple(rows[y][x * channels:x * channels + 3])

    failures = []
    sky = tuple(rows[2][(width // 2) * channels:(width // 2) * channels + 3])
    if not (sky[2] > sky[0] + 20 and sky[2] > 200):
        failures.append(f"the top of the picture is {sky}, not sky")

    for mark in yard["landmarks"]:
        p = pixel(mark["screen"])
        if distance(p, sky) < SKY_DISTANCE or not (p[0] > p[1] + 40 and p[0] > p[2] + 40):
            failures.append(f"dummy {mark['name']} at {mark['screen']}: pixel {p} is not its coral")

    tapes = yard["stuckTapes"]
    if not tapes:
        failures.append(f"none of the {yard['thrown']} thrown tapes stuck")
    def shows_print(screen):
        if distance(pixel(screen), sky) < SKY_DISTANCE:
            return False
        stripes = 0
        for dx in range(-PRINT_REACH, PRINT_REACH + 1):
            for dy in range(-PRINT_REACH, PRINT_REACH + 1):
                r, g, b = pixel((screen[0] + dx, screen[1] + dy))
                stripes += b > r + 50 and g > r + 20
        return stripes >= 5

    shown = [t for t in tapes if shows_print(t["screen"])]
    if tapes and not shown:
        failures.append("no stuck tape shows its print at its centre: " +
                        ", ".join(f"{t['screen']} -> {pixel(t['screen'])}" for t in tapes))

    print(f"check_tape_yard: {shot}: sky {sky}, {len(yard['landmarks'])} dummies, "
          f"{len(shown)} of {len(tapes)} stuck tapes shown ({yard['thrown']} thrown)")
    for failure in failures:
        print("check_tape_yard: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
