#!/bin/sh
# Takes the screenshots in docs/screenshots with the built game (build/emberline):
# full-size pictures in a scratch folder, then one reduced sheet per subject.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
(cd "$work" && xvfb-run -a -s "-screen 0 1920x1080x24" "$root/build/emberline" --headless --no-status --skip-tutorial \
    --store "$work/shots.db" --network none --seed 7 --script "$root/tools/screenshots/shots.txt" >answers.txt 2>log.txt)
if grep -q '"ok":false' "$work/answers.txt"; then cat "$work/answers.txt"; exit 1; fi
cd "$work"
python3 "$root/tools/screenshots/shrink.py" "$out/weapons.png" 3 3 weapon-2-pistol.png weapon-1-machete.png \
    weapon-4-rifle.png weapon-5-shotgun.png weapon-7-minigun.png weapon-8-flamethrower.png \
    weapon-9-rocket-launcher.png weapon-10-grenade-launcher.png weapon-11-hand-grenade.png
python3 "$root/tools/screenshots/shrink.py" "$out/barrel-explosion.png" 1 2 barrel-explosion.png
(cd "$work" && xvfb-run -a -s "-screen 0 1920x1080x24" "$root/build/emberline" --headless --no-status --skip-tutorial \
    --store "$work/barricades.db" --network none --seed 7 --script "$root/tools/screenshots/barricades.txt" \
    >barricades-answers.txt 2>barricades-log.txt)
if grep -q '"ok":false' "$work/barricades-answers.txt"; then cat "$work/barricades-answers.txt"; exit 1; fi
python3 "$root/tools/screenshots/shrink.py" "$out/plank-shop.png" 1 2 plank-shop.png
python3 "$root/tools/screenshots/shrink.py" "$out/barricaded-door.png" 1 2 barricaded-door.png
echo "written: $out/weapons.png $out/barrel-explosion.png $out/plank-shop.png $out/barricaded-door.png"
