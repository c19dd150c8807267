#!/bin/sh
# Takes the tutorial screenshots in docs/screenshots (stages 1, 4, 12 and 17) with the built
# game (build/emberline), each reduced to half size.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for run in tutorial-new tutorial-resumed; do
    (cd "$work" && xvfb-run -a -s "-screen 0 1920x1080x24" "$root/build/emberline" --headless --no-status \
        --store "$work/$run.db" --network none --seed 7 --script "$root/tools/screenshots/$run.txt" \
        >"$run-answers.txt" 2>"$run-log.txt")
    if grep -q '"ok":false' "$work/$run-answers.txt"; then cat "$work/$run-answers.txt"; exit 1; fi
done
cd "$work"
for shot in tutorial-stage-1 tutorial-stage-4 tutorial-stage-12 tutorial-stage-17; do
    python3 "$root/tools/screenshots/shrink.py" "$out/$shot.png" 1 2 "$shot.png"
done
echo "written: the tutorial screenshots in $out"
