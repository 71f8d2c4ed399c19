#!/usr/bin/env bash
# record-level2.sh [OUT [OPTIONS...]]: a real-time rendered run of level 2 at 1280x720 with SDL's
# file audio driver. OPTIONS go to the game as they are (for example --set KEY=VALUE). The sound
# (OUT/level2.raw, 44.1 kHz 16-bit stereo of what the player hears), trace (OUT/trace.jsonl) and
# frame times land in OUT (default build/record). Prints the frame-time median and 99th
# percentile, whether the sound holds the gameplay music and the interact effect, how far his
# steps stand above the rest of the mix in the sound itself, and the recording's peak; with the
# music, effects and ambience set to 0 it checks instead that nothing is heard.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
OUT=$(realpath -m "${1:-$BUILD/record}")
[ $# -gt 0 ] && shift
options=("$@")
[ -x "$BUILD/hideaway" ] && [ -x "$BUILD/hideaway_tests" ] || { echo "record: build first (make build)" >&2; exit 1; }

rm -rf "$OUT" && mkdir -p "$OUT/data"

run=(env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$OUT/level2.raw"
  "$BUILD/hideaway" --realtime --data-dir "$OUT/data" --seed 1 --config-url "file://$PWD/scripts/no-fullscreen-ads.json"
  --frame-times "$OUT/frame-times.txt" --trace "$OUT/trace.jsonl" --script scripts/level2.script "${options[@]}")
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "record: no display and no xvfb-run (apt-get install xvfb)" >&2; exit 1; }
  run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
fi
# Every slider that reaches the level's sound down to 0: the check is that nothing is heard.
silent=0
joined=" ${options[*]} "
if [[ $joined == *settings.musicVolume=0\ * && $joined == *settings.effectsVolume=0\ * &&
      $joined == *settings.ambienceVolume=0\ * ]]; then
  silent=1
fi
start=$(date +%s)
"${run[@]}" >"$OUT/out.txt" 2>"$OUT/err.txt" || { tail -5 "$OUT/err.txt" >&2; exit 1; }
echo "record: $(( $(date +%s) - start )) s of wall time; files in $OUT"
grep -E '^hideaway: [0-9]+ frames' "$OUT/err.txt" | sed 's/^hideaway: /frame times: /'

HIDEAWAY_RECORDING="$OUT" HIDEAWAY_RECORDING_SILENT=$silent "$BUILD/hideaway_tests" \
  --gtest_filter='RecordedSound.TheRecordingNamedByTheEnvironment' >"$OUT/check.txt" 2>&1 && ok=1 || ok=0
grep -E '^(gameplay music|interact effect|enemy steps|recording)' "$OUT/check.txt" || tail -20 "$OUT/check.txt"
[ "$ok" = 1 ]
