#!/usr/bin/env bash
# scrollfire-replay from the command line: exit statuses, the named error of
# a bad key script, the trace of --frames 0, the same run giving the same
# trace, and the pictures it writes. Needs no display.
set -euo pipefail
replay="$BUILD_DIR/scrollfire-replay"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# expect STATUS STDERR-LINE COMMAND...: the exit status and the first line of the standard error.
expect() {
  local status=$1 message=$2; shift 2
  local got=0
  "$@" >"$work/out" 2>"$work/err" || got=$?
  [ "$got" -eq "$status" ] || fail "$* gave status $got, not $status: $(cat "$work/err")"
  [ -z "$message" ] || [ "$(head -n 1 "$work/err")" = "$message" ] ||
    fail "$* wrote '$(head -n 1 "$work/err")', not '$message'"
}

# A bad key script names its line and gives status 2; nothing is played.
printf '10 SPACE\n\n# a comment\n5 LEFT JUMP\n' >"$work/bad.keys"
expect 2 "input:4: unknown key 'JUMP' (keys are LEFT RIGHT UP DOWN SPACE ESC)" \
  "$replay" --dir "$FIXTURE_DIR" --input "$work/bad.keys" --trace "$work/bad.trace"
[ ! -s "$work/bad.trace" ] || fail "a bad key script still ran the game"
printf '0\n' >"$work/zero.keys"
expect 2 "input:1: frame count 0 is out of range (1 to 1000000)" \
  "$replay" --dir "$FIXTURE_DIR" --input "$work/zero.keys"

# A recording's header that names a game file again is a bad key script:
# its line is named, status 2, nothing is played.
{
    printf '# scrollfire 1.0 recording, made by hand\n# file data.dat crc32 12345678\n'
    for _ in $(seq 10000); do printf '# file data.dat crc32 12345678\n'; done
    printf '10 SPACE\n'
} >"$work/again.keys"
expect 2 "input:3: file data.dat named again" \
  "$replay" --dir "$FIXTURE_DIR" --input "$work/again.keys" --trace "$work/again.trace"
[ "$(cat "$work/err")" = "input:3: file data.dat named again" ] || fail "a header named twice gave: $(cat "$work/err")"
[ ! -s "$work/again.trace" ] || fail "a header naming a file twice still ran the game"

# Usage errors give status 2.
see="; see 'scrollfire-replay --help'"
expect 2 "scrollfire-replay: unknown option '--fast'$see" "$replay" --fast
expect 2 "scrollfire-replay: --frames needs a value$see" "$replay" --frames
expect 2 "scrollfire-replay: --frames takes a whole number from 0 to 1099511627776, not '-3'$see" \
  "$replay" --frames -3
expect 2 "" "$replay" --every 1
expect 2 "scrollfire-replay: --every takes a whole number from 2 to 1000, not '1' (a GIF frame cannot be shown for less than 1/50 s)$see" \
  "$replay" --every 3 --every 1
expect 2 "scrollfire-replay: --dir needs a name, not an empty word$see" "$replay" --dir ""
# Every value is checked as it is given, also when a good one follows.
expect 2 "scrollfire-replay: --frames takes a whole number from 0 to 1099511627776, not 'abc'$see" \
  "$replay" --frames abc --frames 5
expect 2 "scrollfire-replay: --every takes a whole number from 2 to 1000, not '1' (a GIF frame cannot be shown for less than 1/50 s)$see" \
  "$replay" --every 1 --every 3
expect 2 "scrollfire-replay: --dir needs a name, not an empty word$see" "$replay" --dir "" --dir "$FIXTURE_DIR" --frames 0
# "--" ends the options, and the replay takes no other word.
expect 2 "scrollfire-replay: unexpected argument '--frames'$see" "$replay" --dir "$FIXTURE_DIR" -- --frames 0
expect 2 "scrollfire-replay: --input and --autopilot cannot be used together$see" \
  "$replay" --input "$work/zero.keys" --autopilot
expect 2 "scrollfire-replay: cannot read the key script $work/none.keys: No such file or directory" \
  "$replay" --dir "$FIXTURE_DIR" --input "$work/none.keys"
expect 2 "scrollfire-replay: cannot read the key script $work: not a regular file" \
  "$replay" --dir "$FIXTURE_DIR" --input "$work"
expect 2 "scrollfire-replay: --from goes with --gif or --png$see" "$replay" --from 5
expect 2 "scrollfire-replay: --from takes a whole number from 0 to 1099511627776, not 'x'$see" "$replay" --from x --gif "$work/x.gif"

# A start-up failure gives the game's own message and status 1. (A file the
# folder lacks comes from the game's own; one it holds is taken as it is.)
cp -r "$FIXTURE_DIR" "$work/broken"
printf 'not a picture' >"$work/broken/ship_1.bmp"
expect 1 "Cannot open image file (ship_1)!" "$replay" --dir "$work/broken" --frames 5 \
  --gif "$work/broken.gif" --png "$work/broken.png"
[ ! -e "$work/broken.gif" ] && [ ! -e "$work/broken.png" ] || fail "a failed start-up left pictures behind"
truncate -s 65M "$work/broken/back.dat"
cp "$FIXTURE_DIR/ship_1.bmp" "$work/broken/"
expect 1 "Cannon open backround data!" "$replay" --dir "$work/broken" --frames 5

# --frames 0: only the start-up events and the end; a "--" after the options changes nothing.
for end_of_options in "" --; do
  expect 0 "" "$replay" --dir "$FIXTURE_DIR" --frames 9 --frames 0 --trace - $end_of_options
  printf 'music swintro.mid\nend escape\n' | cmp - "$work/out" || fail "--frames 0 wrote $(cat "$work/out")"
done

# An empty key script holds Escape at once, like --frames 0.
: >"$work/empty.keys"
expect 0 "" "$replay" --dir "$FIXTURE_DIR" --input "$work/empty.keys" --trace -
printf 'music swintro.mid\nend escape\n' | cmp - "$work/out" || fail "an empty script wrote $(cat "$work/out")"

# The same files and keys give the same trace, byte for byte; --frames and the
# end of the script both stop the run with Escape.
printf '20 SPACE\n15 LEFT UP SPACE\n10 RIGHT DOWN\n30 SPACE\n' >"$work/run.keys"
expect 0 "" "$replay" --dir "$FIXTURE_DIR" --input "$work/run.keys" --trace "$work/one.trace"
expect 0 "" "$replay" --dir "$FIXTURE_DIR" --input "$work/run.keys" --trace "$work/two.trace" \
  --gif "$work/run.gif" --png "$work/run.png"
cmp "$work/one.trace" "$work/two.trace" || fail "two runs of the same script differ"
[ "$(grep -c '^frame ' "$work/one.trace")" -eq 75 ] || fail "the script's 75 frames were not all made"
[ "$(tail -n 1 "$work/one.trace")" = "end escape" ] || fail "the run did not end by Escape"
expect 0 "" "$replay" --dir "$FIXTURE_DIR" --input "$work/run.keys" --frames 40 --trace "$work/short.trace"
[ "$(grep -c '^frame ' "$work/short.trace")" -eq 40 ] || fail "--frames 40 did not stop after 40 frames"
head -n "$(($(wc -l <"$work/short.trace") - 1))" "$work/short.trace" | cmp - <(head -n "$(($(wc -l <"$work/short.trace") - 1))" "$work/one.trace") ||
  fail "--frames changed the frames before the limit"

# The autopilot is deterministic too: two runs over a level with enemies of
# every firing kind give the same trace.
cp -r "$FIXTURE_DIR" "$work/level"
printf '\376\002\000\100\001\001\000\003\376\004\000\140\001\000\000\010\376\005\000\300\000\002\000\002\376\007\000\040\000\000\000\002' \
  >"$work/level/data.dat"
expect 0 "" "$replay" --dir "$work/level" --autopilot --frames 400 --trace "$work/auto1.trace"
expect 0 "" "$replay" --dir "$work/level" --autopilot --frames 400 --trace "$work/auto2.trace"
cmp "$work/auto1.trace" "$work/auto2.trace" || fail "two autopilot runs differ"
[ "$(grep -c '^frame ' "$work/auto1.trace")" -eq 400 ] || fail "the autopilot run did not last 400 frames"
grep -q '^sound explode.wav' "$work/auto1.trace" || fail "the autopilot destroyed nothing in 400 frames"

# --at: the autopilot flies the level to the moment unseen, and the trace
# from there is that of the autopilot's whole game from there; --record
# keeps the keys of the whole game, the flight included, as a recording
# that plays the same game again.
expect 0 "" "$replay" --dir "$FIXTURE_DIR" --autopilot --frames 700 --trace "$work/whole.trace" --record "$work/whole.keys"
grep -q '^# scrollfire-replay 1.0 recording, made ' "$work/whole.keys" || fail "the recording has no header"
grep -q '^# file data.dat crc32 ' "$work/whole.keys" || fail "the recording does not name data.dat"
expect 0 "" "$replay" --dir "$FIXTURE_DIR" --input "$work/whole.keys" --trace "$work/again.trace"
cmp -s "$work/whole.trace" "$work/again.trace" || fail "the autopilot's recording does not play its game again"
expect 0 "" "$replay" --dir "$FIXTURE_DIR" --autopilot --at 5 --frames 350 --trace "$work/at.trace" --record "$work/at.keys"
# The tune of the moment first (the fixture's level plays its opening tune for its whole length).
[ "$(head -n 2 "$work/at.trace" | tr '\n' ' ')" = "music swintro.mid frame 350 " ] ||
  fail "the trace after --at 5 starts with $(head -n 2 "$work/at.trace" | tr '\n' ' ')"
awk '/^frame 350$/ { on = 1 } on' "$work/whole.trace" >"$work/whole.after"
cmp -s <(tail -n +2 "$work/at.trace") "$work/whole.after" || fail "the game after --at differs from the whole game's"
expect 0 "" "$replay" --dir "$FIXTURE_DIR" --input "$work/at.keys" --trace "$work/at.again"
cmp -s "$work/at.again" "$work/whole.trace" || fail "the recording made with --at does not hold the whole game"
expect 2 "scrollfire-replay: --at takes seconds (95), minutes and seconds (1:35) or a frame (6650f), not 'soon'; see 'scrollfire-replay --help'" \
  "$replay" --dir "$FIXTURE_DIR" --autopilot --at soon
expect 2 "scrollfire-replay: --record and another output name the same file, $work/x" \
  "$replay" --dir "$FIXTURE_DIR" --autopilot --frames 5 --trace "$work/x" --record "$work/x"
# A folder with only the level files plays with the game's own pictures and sounds.
mkdir "$work/only3"
cp "$GAME_DIR"/{data.dat,back.dat,back_set.dat} "$work/only3/"
expect 0 "" "$replay" --dir "$work/only3" --autopilot --frames 70 --png "$work/only3.png"
expect 0 "" "$replay" --dir "$GAME_DIR" --autopilot --frames 70 --png "$work/game.png"
cmp -s "$work/only3.png" "$work/game.png" || fail "the level files alone do not play as the game's folder does"

# The pictures: a looping GIF of 320x200 frames and a PNG of the last one.
if command -v identify >/dev/null; then
  [ "$(identify -format '%W %H\n' "$work/run.gif" | sort -u)" = "320 200" ] || fail "GIF canvas is not 320x200"
  frames=$(identify "$work/run.gif" | wc -l)
  [ "$frames" -eq 38 ] || fail "GIF holds $frames frames, not 38 (every second of 75)"
  [ "$(identify -format '%w %h' "$work/run.png")" = "320 200" ] || fail "PNG is not 320x200"
  # GIF frame 20 is game frame 40, over all the frames before it: the same
  # picture as the PNG of a run stopped after frame 40.
  expect 0 "" "$replay" --dir "$FIXTURE_DIR" --input "$work/run.keys" --frames 41 --png "$work/41.png"
  convert "$work/run.gif" -coalesce "$work/frame_%02d.png"
  [ "$(compare -metric AE "$work/frame_20.png" "$work/41.png" null: 2>&1)" = 0 ] ||
    fail "GIF frame 20 differs from the PNG of frame 40"
  [ "$(identify -format '%T ' "$work/run.gif")" = "3 3 3 2 3 3 3 3 3 3 2 3 3 3 3 3 3 2 3 3 3 3 3 3 2 3 3 3 3 3 3 2 3 3 3 3 3 3 " ] ||
    fail "GIF delays are $(identify -format '%T ' "$work/run.gif")"
  # --from 40: the GIF starts at game frame 40 (the PNG of frame 40 above)
  # and holds every second frame from there.
  expect 0 "" "$replay" --dir "$FIXTURE_DIR" --input "$work/run.keys" --from 40 --gif "$work/from.gif"
  [ "$(identify "$work/from.gif" | wc -l)" -eq 18 ] || fail "the GIF from frame 40 holds $(identify "$work/from.gif" | wc -l) frames, not 18"
  convert "$work/from.gif[0]" "$work/from_0.png"
  [ "$(compare -metric AE "$work/from_0.png" "$work/41.png" null: 2>&1)" = 0 ] ||
    fail "the first frame of the GIF from frame 40 differs from the PNG of frame 40"
  expect 2 "scrollfire-replay: the game ends after 75 frames, before --from 75" \
    "$replay" --dir "$FIXTURE_DIR" --input "$work/run.keys" --from 75 --gif "$work/late.gif" --png "$work/late.png"
  [ ! -e "$work/late.gif" ] && [ ! -e "$work/late.png" ] || fail "--from past the end left pictures behind"
fi
echo "replay command line: ok"
