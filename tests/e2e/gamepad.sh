#!/usr/bin/env bash
# The gamepad through the library's own Linux joystick driver: this machine
# has no joystick device (and no uinput to make one), so a small library
# loaded into the game (fake_joystick.so) hands the driver a file of
# joystick events in place of /dev/input/js0. The left stick pushed left
# takes the ship to the left edge; the first button fires.
source "$(dirname "$0")/lib/e2e.bash"

shots_kept="${BUILD_DIR:-$e2e_tmp}/e2e-shots"
mkdir -p "$shots_kept" "$e2e_tmp/home"
events="$e2e_tmp/js0"
# event TYPE NUMBER VALUE: one struct js_event appended (time, value, type, number).
event() { perl -e 'print pack("LsCC", 0, $ARGV[2], $ARGV[0], $ARGV[1])' "$@" >>"$events"; }
: >"$events"
event 129 0 0
event 129 1 0
event 130 0 0
event 130 1 0

start_x_server 1280x800
copy_game_files "$GAME_DIR"
printf '\375\377\375\377\375\377' >"$game_dir/data.dat"
start_game HOME="$e2e_tmp/home" XDG_CONFIG_HOME="$e2e_tmp/home" FAKE_JOYSTICK="$events" LD_PRELOAD="$FAKE_JOYSTICK_LIB"
wait_for_game_window
sleep 0.5
event 2 0 -32767
sleep 3
shot="$e2e_tmp/pad.ppm"
import -window root -depth 8 "$shot"
found=$("$SCREEN_CHECK" find "$shot" "$game_dir/ship_0.bmp" "$game_dir/ship_2.bmp" 0 0 4 || true)
[ "$found" = "0 140" ] || { convert "$shot" "$shots_kept/gamepad.png"; fail "the stick held left left the ship at ${found:-nowhere} (screenshot: $shots_kept/gamepad.png)"; }
event 2 0 0
event 1 0 1
wait_until 5 shot_on_screen "$shot" 4 ||
    { convert "$shot" "$shots_kept/gamepad_fire.png"; fail "the first button fired no shot (screenshot: $shots_kept/gamepad_fire.png)"; }
event 1 0 0
end_game_with_escape
expect_status_1 "gamepad"
[ ! -s "$game_stderr" ] || fail "the gamepad gave messages: $(cat "$game_stderr")"
echo "gamepad: the stick moves the ship and the first button fires, through the library's driver"
