#!/usr/bin/env bash
# Renders real frames in a window under a virtual X server and checks the screenshots: at boot
# the first level covers the screen behind the start menu (little of the sky-blue clear colour is
# left, and it is a lit scene, not a flat fill); in the tape yard the sky, the dummies and a stuck
# tape's print must show where the report puts them; the bot's victory screen shows its parts;
# the shop shows each kind of tile on both tabs.
# Usage: window_test.sh GLUEBOUND OUTDIR
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 GLUEBOUND OUTDIR" >&2
  exit 2
fi
gluebound=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)

mkdir -p "$out"
# The GL driver and D-Bus libraries behind a real window keep allocations until exit that the
# leak checker of sanitizer builds reports; our own leaks are caught by the in-process tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
rm -f "$out/s.png"
# The data folder stays inside OUTDIR so the test never touches the user's save files.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$gluebound" --frames 30 --screenshot "$out/s.png" --data-dir "$out/data"

if [ ! -s "$out/s.png" ]; then
  echo "window_test: $out/s.png is missing or empty" >&2
  exit 1
fi
python3 "$here/check_screenshot.py" "$out/s.png" 135 206 235

# A run that ends with its levels, not after a count of frames, still leaves the picture of the
# last frame it rendered (and exits 0).
rm -rf "$out/levels.png" "$out/levels-data"
xvfb-run -a -s "-screen 0 540x960x24" \
  "$gluebound" --auto-begin --auto-finish win:5 --auto-continue --levels 1 --screenshot "$out/levels.png" \
  --data-dir "$out/levels-data"
if [ ! -s "$out/levels.png" ]; then
  echo "window_test: a --levels run wrote no $out/levels.png" >&2
  exit 1
fi

# The bot wins two levels in a window, closing the ads it is shown; the screenshot is the frame
# before its press on the second victory screen: title, counted coins, unlock fill, both buttons.
rm -rf "$out/victory.png" "$out/victory-data"
xvfb-run -a -s "-screen 0 540x960x24" \
  "$gluebound" --autoplay --levels 2 --screenshot-at LevelCompleted --screenshot "$out/victory.png" \
  --data-dir "$out/victory-data"
python3 "$here/check_victory.py" "$out/victory.png"

# The development scene: four seconds of tapes thrown at dummies, each frame a sixtieth of a
# second of game time however slowly the machine draws it (on two busy cores the real-time run
# threw more tapes and the dummies stood elsewhere than the check expects).
rm -f "$out/yard.png" "$out/yard.json"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$gluebound" --scene scenes/dev/TapeYard.json --frames 240 --fixed-dt 0.016666667 --screenshot "$out/yard.png" \
  --report "$out/yard.json" --data-dir "$out/data"
python3 "$here/check_tape_yard.py" "$out/yard.png" "$out/yard.json"

# A dressed meadow: the sky's gradient and blades of grass beside the path.
rm -f "$out/dressing.png"
xvfb-run -a -s "-screen 0 540x960x24" \
  "$gluebound" --scene scenes/dev/Dressing.json --frames 30 --screenshot "$out/dressing.png" --data-dir "$out/data"
python3 "$here/check_dressing.py" "$out/dressing.png"

# The shop's two tabs over a seeded data folder: owned, selected, hidden, claimable and locked
# tiles, the item pictures drawn on them.
rm -f "$out/shop-tapes.png" "$out/shop-guns.png"
"$here/../../tools/shop_screenshots.sh" "$gluebound" "$out"
python3 "$here/check_shop.py" tapes "$out/shop-tapes.png"
python3 "$here/check_shop.py" guns "$out/shop-guns.png"
