#!/usr/bin/env bash
# The desktop and the headless replay are the same game: the real game under
# its own X server, driven by key presses and releases, moves, fires, reaches
# weapon level 1 and loses a life, with --record and --trace; the replay of
# the recording must give the same trace, byte for byte.
source "$(dirname "$0")/lib/e2e.bash"
source "$(dirname "$0")/lib/recording.bash"

start_x_server
recording_level "$e2e_tmp/level"
game_dir="$e2e_tmp/level"
start_game_with --record "$e2e_tmp/game.keys" --trace "$e2e_tmp/game.trace"
wait_for_game_window

xdotool keydown space
sleep 1.5                       # the capsules fall onto the ship
hold Left 0.4
hold Up 0.3
xdotool keydown Right; sleep 0.3; xdotool keydown Down; sleep 0.2; xdotool keyup Right; sleep 0.2; xdotool keyup Down
sleep 4                         # the bouncers come down
xdotool keyup space
game_running && end_game_with_escape || wait_for_game_end 20
expect_status_1 "a recorded game"
[ ! -s "$e2e_tmp/stderr" ] || fail "the game wrote: $(cat "$e2e_tmp/stderr")"

trace="$e2e_tmp/game.trace"
awk '$1 == "state" && $4 >= 1 { found = 1 } END { exit !found }' "$trace" || fail "the ship never reached weapon level 1"
grep -q '^life 4$' "$trace" || fail "the ship lost no life"
awk '$1 == "state" && $2 < 150 { found = 1 } END { exit !found }' "$trace" || fail "the ship never moved left"
awk '$1 == "state" && $3 < 140 { found = 1 } END { exit !found }' "$trace" || fail "the ship never moved up"
[ "$(grep -c '^sound blast' "$trace")" -gt 10 ] || fail "the ship hardly fired"
head -n 1 "$e2e_tmp/game.keys" | grep '^# scrollfire .* recording, made ' >/dev/null || fail "the recording has no header"

"$replay" --dir "$game_dir" --input "$e2e_tmp/game.keys" --trace "$e2e_tmp/replay.trace" 2>"$e2e_tmp/replay.err" ||
    fail "the replay of the recording failed: $(cat "$e2e_tmp/replay.err")"
[ ! -s "$e2e_tmp/replay.err" ] || fail "the replay wrote: $(cat "$e2e_tmp/replay.err")"
if ! cmp "$trace" "$e2e_tmp/replay.trace"; then
    diff "$trace" "$e2e_tmp/replay.trace" | head -n 20 >&2
    fail "the replay of the recording differs from the game's own trace"
fi
echo "recorded game: $(frames_in "$trace") frames, $(grep -c -v '^#' "$e2e_tmp/game.keys") key lines, the replay's trace identical"
