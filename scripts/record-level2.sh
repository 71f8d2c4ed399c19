#!/usr/bin/env bash
# A real-time rendered run of level 2 at 1280x720 with SDL's file audio driver: the sound, trace
# and frame times land in OUT (default build/record); prints the frame-time median and 99th
# percentile, whether the sound holds the gameplay music and the interact effect, and how loud his
# steps are in it by their distance in the trace.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
OUT=$(realpath -m "${1:-$BUILD/record}")
[ -x "$BUILD/hideaway" ] && [ -x "$BUILD/hideaway_tests" ] || { echo "record: build first (make build)" >&2; exit 1; }

rm -rf "$OUT" && mkdir -p "$OUT/data"

run=(env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$OUT/level2.raw"
  "$BUILD/hideaway" --realtime --data-dir "$OUT/data" --seed 1 --config-url "file://$PWD/scripts/no-fullscreen-ads.json"
  --frame-times "$OUT/frame-times.txt" --trace "$OUT/trace.jsonl" --script scripts/level2.script)
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "record: no display and no xvfb-run (apt-get install xvfb)" >&2; exit 1; }
  run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
fi
start=$(date +%s)
"${run[@]}" >"$OUT/out.txt" 2>"$OUT/err.txt" || { tail -5 "$OUT/err.txt" >&2; exit 1; }
echo "record: $(( $(date +%s) - start )) s of wall time; files in $OUT"
grep -E '^hideaway: [0-9]+ frames' "$OUT/err.txt" | sed 's/^hideaway: /frame times: /'

HIDEAWAY_RECORDING="$OUT" "$BUILD/hideaway_tests" --gtest_filter='RecordedSound.TheRecordingNamedByTheEnvironment' \
  >"$OUT/check.txt" 2>&1 && ok=1 || ok=0
grep -E '^(gameplay music|interact effect|enemy steps|recording)' "$OUT/check.txt" || tail -20 "$OUT/check.txt"
[ "$ok" = 1 ]
