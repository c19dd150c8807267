#!/usr/bin/env bash
# Instructions per frame of the zombie benchmark at 50, 200 and 400 hunting
# zombies, counted by callgrind (the time of a frame is too noisy on a shared
# machine to judge how cost grows with the horde), and the ratios
# cost(200)/cost(50) (goal at most 4.2) and cost(400)/cost(200) (goal at most 2.1).
# Only the measured frames are counted (MeasuredFrame), the same ones the
# benchmark times: BENCH_FRAMES of them (1200 as in a timed run) after 600
# settling frames that are not counted. The three sizes run side by side.
#   scripts/bench-instructions.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"
FRAMES="${BENCH_FRAMES:-1200}"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
command -v valgrind >/dev/null || { echo "bench-instructions: valgrind is not installed (scripts/setup.sh)" >&2; exit 1; }

for n in 50 200 400; do
  BENCH_REPEATS=1 BENCH_FRAMES="$FRAMES" valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' \
    --callgrind-out-file="$OUT/$n.cg" "$BUILD_DIR/bench/bench_zombies" \
    --benchmark_filter="zombies:$n/visibility:1" >"$OUT/$n.log" 2>&1 &
done
wait

declare -A per
for n in 50 200 400; do
  total=$(grep -o 'Collected : [0-9]*' "$OUT/$n.log" | grep -o '[0-9]*$')
  [ -n "$total" ] || { echo "bench-instructions: no count for $n zombies:" >&2; tail -5 "$OUT/$n.log" >&2; exit 1; }
  per[$n]=$(( total / FRAMES ))
  printf '%3d zombies: %d instructions per frame\n' "$n" "${per[$n]}"
done
awk -v a="${per[50]}" -v b="${per[200]}" -v c="${per[400]}" \
  'BEGIN { printf "cost(200)/cost(50) %.2f (goal <= 4.2), cost(400)/cost(200) %.2f (goal <= 2.1)\n", b / a, c / b }'
