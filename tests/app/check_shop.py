#!/usr/bin/env python3
"""Checks a screenshot of the shop (templates/ui/Shop.json on a portrait screen, over the data
folder tools/shop_screenshots.sh seeds): on the tapes tab the selected tile's yellow frame, hidden
tiles and the purple rewarded random-tape button; on the guns tab the selected frame, the pink
picture of the owned Balloon Gun, the green claim button of the Electric Gun and the hidden locked
Frost Gun, each found by its colour in the band of rows where the template puts it.

Usage: check_shop.py tapes|guns FILE.png
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_screenshot import read_png  # noqa: E402

# (what, band centre as a fraction of the screen from the bottom, half height, colour, fewest
# pixels within TOLERANCE of it as a fraction of the screen's pixels)
TOP_ROW, BOTTOM_ROW, BUTTONS = 0.67, 0.43, 0.14
BANDS = {
    "tapes": [
        ("selected frame", TOP_ROW, 0.12, (255, 199, 51), 0.002),
        ("hidden tiles", BOTTOM_ROW, 0.12, (92, 89, 120), 0.02),
        ("rewarded random tape", BUTTONS, 0.06, (153, 92, 230), 0.01),
    ],
    "guns": [
        ("selected frame", TOP_ROW, 0.12, (255, 199, 51), 0.002),
        ("owned gun's picture", TOP_ROW, 0.12, (255, 127, 168), 0.001),
        ("claim button", TOP_ROW, 0.12, (69, 191, 92), 0.004),
        ("locked gun hidden", BOTTOM_ROW, 0.12, (92, 89, 120), 0.01),
    ],
}
TOLERANCE = 40


def near(pixel, colour):
    return sum((a - b) ** 2 for a, b in zip(pixel, colour)) <= TOLERANCE ** 2


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in BANDS:
        print(__doc__, file=sys.stderr)
        return 2
    tab, path = sys.argv[1], sys.argv[2]
    try:
        width, height, channels, rows = read_png(path)
    except (OSError, ValueError) as e:
        print(f"check_shop: {path}: {e}", file=sys.stderr)
        return 1
    total = width * height
    failed = False
    for name, centre, half, colour, share in BANDS[tab]:
        top = max(0, int(height * (1 - centre - half)))
        bottom = min(height, int(height * (1 - centre + half)))
        count = sum(1 for y in range(top, bottom) for x in range(0, width * channels, channels)
                    if near(tuple(rows[y][x:x + 3]), colour))
        ok = count >= share * total
        print(f"check_shop: {tab}: {name}: {count} pixels near {colour} in rows {top}..{bottom}"
              + ("" if ok else f", fewer than {int(share * total)}"))
        failed = failed or not ok
    if failed:
        print(f"check_shop: {path} does not show the whole {tab} tab", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
