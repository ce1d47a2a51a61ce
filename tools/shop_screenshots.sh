#!/usr/bin/env bash
# Shoots the shop's two tabs in a window under a virtual X server, over a seeded data folder that
# shows every kind of tile: tapes owned (one selected) and hidden; guns owned, selected, claimable
# and locked. Writes OUTDIR/shop-tapes.png and OUTDIR/shop-guns.png (the docs keep a copy of each).
# Usage: tools/shop_screenshots.sh GLUEBOUND OUTDIR
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 GLUEBOUND OUTDIR" >&2
  exit 2
fi
gluebound=$1
out=$2
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for tab in 0 1; do
  data="$out/shop-data-$tab"
  rm -rf "$data"
  mkdir -p "$data"
  owned='{"IsPurchased":true,"IsSingleLevel":false,"UnlockProgress":100,"UnlockSuggested":true}'
  echo '{"Level":12,"Money":1350}' > "$data/GameModel.save"
  echo "$owned" > "$data/SunDotsTape.save"
  echo "$owned" > "$data/NightStarsTape.save"
  echo '{"UnlockProgress":100,"UnlockSuggested":true}' > "$data/MintChecksTape.save"
  echo '{"UnlockProgress":40}' > "$data/PinkHeartsTape.save"
  echo "$owned" > "$data/BalloonGun.save"
  echo '{"UnlockProgress":100,"UnlockSuggested":true}' > "$data/ElectricGun.save"
  # Sun Dots and the Balloon Gun selected; the Frost Gun locked.
  echo '{"SelectedTapeId":"9f86c2e7-8ce3-57cf-ac47-c03289d2a897","SelectedGunId":"b6e54429-2930-5106-b02c-de0212e4f605"}' \
    > "$data/InventoryModel.save"
  name=$([ "$tab" = 0 ] && echo tapes || echo guns)
  xvfb-run -a -s "-screen 0 540x960x24" \
    "$gluebound" --open-shop "$tab" --frames 90 --screenshot "$out/shop-$name.png" --data-dir "$data"
done
