#!/bin/sh
# Takes the loot screenshots in docs/screenshots (secret room, car, skins) with the built
# game (build/emberline), each reduced to half size.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
(cd "$work" && xvfb-run -a -s "-screen 0 1920x1080x24" "$root/build/emberline" --headless --no-status \
    --store "$work/shots.db" --network none --seed 7 --script "$root/tools/screenshots/loot.txt" >answers.txt 2>log.txt)
if grep -q '"ok":false' "$work/answers.txt"; then cat "$work/answers.txt"; exit 1; fi
cd "$work"
for shot in car-parts-window car-in-base skins-shop secret-room-open secret-room-countdown; do
    python3 "$root/tools/screenshots/shrink.py" "$out/$shot.png" 1 2 "$shot.png"
done
echo "written: the loot screenshots in $out"
