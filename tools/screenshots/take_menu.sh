#!/bin/sh
# Takes the menu's screenshots in docs/screenshots with the built game (build/emberline).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
(cd "$work" && xvfb-run -a -s "-screen 0 1920x1080x24" "$root/build/emberline" --headless --no-status \
    --store "$work/shots.db" --network none --seed 7 --script "$root/tools/screenshots/menu_shots.txt" >answers.txt 2>log.txt)
if grep -q '"ok":false' "$work/answers.txt"; then cat "$work/answers.txt"; exit 1; fi
cd "$work"
python3 "$root/tools/screenshots/shrink.py" "$out/menu-backdrop.png" 2 2 menu-backdrop.png menu-barrel-blast.png
python3 "$root/tools/screenshots/shrink.py" "$out/menu-leaderboard.png" 1 2 menu-leaderboard.png
echo "written: $out/menu-backdrop.png $out/menu-leaderboard.png"
