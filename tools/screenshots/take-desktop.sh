#!/bin/sh
# Takes docs/screenshots/desktop-hud.png (crosshair, touch layout, sights of four weapon kinds),
# pickups.png and death-window.png with the built game (build/emberline).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && xvfb-run -a -s "-screen 0 1920x1080x24" "$root/build/emberline" --headless --no-status \
    --store "$work/desktop.db" --network none --seed 7 --script "$root/tools/screenshots/desktop.txt" \
    >answers.txt 2>log.txt)
if grep -q '"ok":false' "$work/answers.txt"; then cat "$work/answers.txt"; exit 1; fi
cd "$work"
python3 "$root/tools/screenshots/shrink.py" "$out/desktop-hud.png" 2 3 hud-crosshair.png sights-pistol.png \
    sights-rifle.png sights-shotgun.png sights-launcher.png pickups.png
python3 "$root/tools/screenshots/shrink.py" "$out/death-window.png" 1 2 death-window.png
echo "written: $out/desktop-hud.png $out/death-window.png"
