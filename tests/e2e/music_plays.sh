#!/usr/bin/env bash
# The real game plays its tunes through Allegro's MIDI synth and the patch
# index beside the program: with ALSA's file plugin as the default device,
# what the game plays is captured while no key is pressed (so only the
# opening tune sounds). Each tune is put in the opening tune's place in
# turn; without default.cfg beside the program the same run stays silent.
source "$(dirname "$0")/lib/e2e.bash"
work=$e2e_tmp
start_x_server
[ -f "$BUILD_DIR/default.cfg" ] || fail "no default.cfg beside the game program"

mkdir -p "$work/home" "$work/bin"
cp "$GAME" "$work/bin/scrollfire"
cat >"$work/home/.asoundrc" <<ASOUND
pcm.!default { type file; slave.pcm "null"; file "$work/out.raw"; format "raw" }
ASOUND

# capture TUNE: the RMS amplitude of six seconds of the game with TUNE first.
capture() {
  rm -rf "$work/game" "$work/out.raw"
  cp -r "$GAME_DIR" "$work/game"
  cp "$GAME_DIR/$1" "$work/game/swintro.mid"
  (cd "$work/game" && HOME="$work/home" timeout -s INT 6 "$work/bin/scrollfire" >/dev/null 2>&1 || true)
  [ -s "$work/out.raw" ] || fail "nothing reached the sound device with $1"
  sox -t raw -r 44100 -e unsigned -b 16 -c 2 "$work/out.raw" "$work/out.wav"
  sox "$work/out.wav" -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}'
}
loud() { awk -v v="$1" -v lo="$2" 'BEGIN {exit !(v >= lo)}'; }

cp "$BUILD_DIR/default.cfg" "$work/bin/default.cfg"
for tune in swintro.mid reckday.mid; do
  level=$(capture "$tune")
  loud "$level" 0.02 || fail "$tune plays nearly silent in the game (RMS $level)"
  echo "$tune in the game: RMS $level"
done
rm "$work/bin/default.cfg"
level=$(capture swintro.mid)
loud 0.003 "$level" || fail "without default.cfg the synth should stay silent (RMS $level)"
echo "music plays through default.cfg"
