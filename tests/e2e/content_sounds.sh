#!/usr/bin/env bash
# The samples and tunes in the game directory sound: every sample is a
# 22050 Hz mono WAV that is not silent, the firing sounds are short, the
# explosion lasts about a second; each tune, rendered by TiMidity with the
# freepats patches, is not silent and lasts as long as its loop.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# rms FILE: the RMS amplitude, 0..1.
rms() { sox "$1" -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}'; }
# between V LOW HIGH: LOW <= V <= HIGH.
between() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN {exit !(v >= lo && v <= hi)}'; }

# name  shortest  longest (seconds)
while read -r name lo hi; do
  f="$GAME_DIR/$name"
  [ -f "$f" ] || fail "$name is missing"
  [ "$(soxi -r "$f")" = 22050 ] || fail "$name is not at 22050 Hz"
  [ "$(soxi -c "$f")" = 1 ] || fail "$name is not mono"
  [ "$(soxi -t "$f")" = wav ] || fail "$name is not a WAV file"
  len=$(soxi -D "$f")
  between "$len" "$lo" "$hi" || fail "$name lasts $len s, not $lo to $hi"
  between "$(rms "$f")" 0.02 1 || fail "$name is nearly silent (RMS $(rms "$f"))"
done <<'LIST'
blast0.wav   0.05 0.12
blast1.wav   0.10 0.30
blast2.wav   0.05 0.16
hit0.wav     0.03 0.15
explode.wav  0.80 1.40
moan1.wav    1.00 3.00
LIST

# name  loop length (seconds): 16 bars at 96, 32 bars at 144 quarters a minute
while read -r name loop; do
  timidity -c /etc/timidity/freepats.cfg -Ow -o "$work/$name.wav" "$GAME_DIR/$name" >"$work/log" 2>&1 ||
    fail "timidity cannot play $name: $(tail -n 3 "$work/log")"
  len=$(soxi -D "$work/$name.wav")
  # the rendering adds the last notes' release to the loop
  between "$len" "$loop" "$(awk -v l="$loop" 'BEGIN {print l + 6}')" || fail "$name renders to $len s, not $loop"
  between "$(rms "$work/$name.wav")" 0.008 1 || fail "$name renders nearly silent"
  # and it is music all the way: no silent stretch of a bar
  for start in $(seq 0 5 "$(awk -v l="$loop" 'BEGIN {print int(l) - 3}')"); do
    sox "$work/$name.wav" "$work/part.wav" trim "$start" 2.5
    between "$(rms "$work/part.wav")" 0.003 1 || fail "$name is silent from $start s"
  done
done <<'LIST'
swintro.mid 40.0
reckday.mid 53.333
LIST
echo "content sounds: 6 samples and 2 tunes checked"
