#!/usr/bin/env bash
# The assists and the pause on the desktop: a game recorded with grace and
# the hud replays exactly, its header naming them; the hud writes over the
# picture on the screen, never into the game's frame (the trace is the
# replay's); the settings file chooses them as the command line does; P,
# a tap shorter than a frame too, holds the game (no frame is made while it
# is paused, the picture dimmed) and P again goes on; Escape ends a paused
# game.
source "$(dirname "$0")/lib/e2e.bash"
source "$(dirname "$0")/lib/recording.bash"

start_x_server
recording_level "$e2e_tmp/level"
game_dir="$e2e_tmp/level"
start_game_with --grace 70 --hud --record "$e2e_tmp/game.keys" --trace "$e2e_tmp/game.trace"
wait_for_game_window
xdotool keydown space
sleep 2
# The hud's box stands in the top left corner of the picture (full screen at 4x on the 1280x800 screen).
import -window root "$e2e_tmp/shot.png"
xdotool key p                   # pressed and let go at once
sleep 0.3
frames_paused=$(frames_in "$e2e_tmp/game.trace")
import -window root "$e2e_tmp/paused.png"
sleep 1.5
[ "$(frames_in "$e2e_tmp/game.trace")" -eq "$frames_paused" ] || fail "frames were made while the game was paused"
brightness() { convert "$1" -colorspace Gray -format '%[fx:int(1000 * mean)]' info:; }
playing=$(brightness "$e2e_tmp/shot.png") paused=$(brightness "$e2e_tmp/paused.png")
[ $((paused * 10)) -le $((playing * 6)) ] || fail "the paused picture is not dimmed: $paused against $playing"
# Tapped again, it goes on; once more, it waits again.
xdotool key p
sleep 0.5
[ "$(frames_in "$e2e_tmp/game.trace")" -gt "$frames_paused" ] || fail "a tap of P did not resume the game"
xdotool key p
sleep 0.3
frames_paused=$(frames_in "$e2e_tmp/game.trace")
sleep 1
[ "$(frames_in "$e2e_tmp/game.trace")" -eq "$frames_paused" ] || fail "a second tap of P did not pause the game"
xdotool keydown p; sleep 0.1; xdotool keyup p
sleep 6                         # the bouncers come down: lives are lost, a second apart at least
xdotool keyup space
game_running && end_game_with_escape || wait_for_game_end 20
expect_status_1 "a game with assists"
grep -qx '# assist grace 70' "$e2e_tmp/game.keys" || fail "the recording does not name the grace"
grep -qx '# assist hud' "$e2e_tmp/game.keys" || fail "the recording does not name the hud"
[ "$(frames_in "$e2e_tmp/game.trace")" -gt "$frames_paused" ] || fail "the game did not go on after the pause"
# Lives lost with grace: never two within 70 frames.
awk '$1 == "frame" { f = $2 } $1 == "life" { if (seen && f - last <= 70) exit 1; last = f; seen = 1 }' \
    "$e2e_tmp/game.trace" || fail "two lives were lost within the grace"
grep -q '^life ' "$e2e_tmp/game.trace" || fail "no life was lost at all"
"$replay" --dir "$game_dir" --input "$e2e_tmp/game.keys" --trace "$e2e_tmp/replay.trace" ||
    fail "the replay of the recording failed"
cmp -s "$e2e_tmp/game.trace" "$e2e_tmp/replay.trace" || fail "the replay with the recorded assists differs"
# The hud's box: a run of the darkest colour, not the game's own picture.
convert "$e2e_tmp/shot.png" -crop 200x32+0+2 +repage "$e2e_tmp/corner.png"
colours=$(convert "$e2e_tmp/corner.png" -format '%k' info:)
[ "$colours" -le 4 ] || fail "no hud in the corner: $colours colours there"

# Escape ends a paused game. The assists here come from the settings file,
# and the recording names them as it names those of the command line.
mkdir -p "$e2e_tmp/config/scrollfire"
printf 'grace = 35\nhud = on\n' >"$e2e_tmp/config/scrollfire/scrollfire.cfg"
start_game XDG_CONFIG_HOME="$e2e_tmp/config" -- --record "$e2e_tmp/paused.keys"
wait_for_game_window
sleep 0.5
xdotool keydown p; sleep 0.1; xdotool keyup p
sleep 0.5
end_game_with_escape
expect_status_1 "a paused game ended by Escape"
grep -qx '# assist grace 35' "$e2e_tmp/paused.keys" || fail "the recording does not name the settings file's grace"
grep -qx '# assist hud' "$e2e_tmp/paused.keys" || fail "the recording does not name the settings file's hud"
echo "PASS: the assists replay exactly, the hud stays off the frame, P pauses"
