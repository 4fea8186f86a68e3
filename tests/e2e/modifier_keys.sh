#!/usr/bin/env bash
# Each side of a modifier is a key of its own in the settings file: with
# Left Ctrl and Left Alt bound to left and their right-hand twins to right,
# each key moves the ship its own way (a key that also pressed its twin's
# binding would hold both directions, and the ship would stay where it is).
# CTRL, SHIFT and ALT bind the keys of both sides. The keys are pressed as
# the server's own key codes, as a keyboard sends them.
source "$(dirname "$0")/lib/e2e.bash"

shots_prefix=modifiers
source "$(dirname "$0")/lib/ship_screen.bash"

config="$e2e_tmp/config"
mkdir -p "$config/scrollfire" "$e2e_tmp/home"
play_with() {
    printf '%s\n' "$@" >"$config/scrollfire/scrollfire.cfg"
    start_game HOME="$e2e_tmp/home" XDG_CONFIG_HOME="$config"
    wait_for_game_window
}
game_ends_quietly() {
    end_game_with_escape
    expect_status_1 "$1"
    [ ! -s "$game_stderr" ] || fail "$1: the settings gave messages: $(cat "$game_stderr")"
}

# One side each. The ship starts at (160, 140).
play_with "left = LCTRL LALT" "right = RCTRL ALTGR" "up = LSHIFT" "down = RSHIFT"
hold_keycode Control_R 1.5
ship_at 288 140 "Right Ctrl held (bound: RCTRL to the right, LCTRL to the left)"
hold_keycode Control_L 2.5
ship_at 0 140 "Left Ctrl held"
hold_keycode Alt_R 2.5
ship_at 288 140 "AltGr (Alt_R) held (bound: ALTGR to the right, LALT to the left)"
hold_keycode Alt_L 2.5
ship_at 0 140 "Left Alt held"
hold_keycode ISO_Level3_Shift 2.5
ship_at 288 140 "AltGr (ISO_Level3_Shift) held"
hold_keycode Shift_R 1
ship_at 288 168 "Right Shift held (bound: RSHIFT down, LSHIFT up)"
hold_keycode Shift_L 1.5
ship_at 288 0 "Left Shift held"
game_ends_quietly "one side each"
echo "each side of Ctrl, Shift and Alt presses its own binding alone"

# Both sides.
play_with "left = CTRL" "right = ALT" "up = SHIFT" "down = S"
hold_keycode Control_R 1.5
ship_at 0 140 "Right Ctrl held (bound: CTRL to the left)"
hold_keycode Alt_L 2.5
ship_at 288 140 "Left Alt held (bound: ALT to the right)"
hold_keycode Control_L 2.5
ship_at 0 140 "Left Ctrl held"
hold_keycode Alt_R 2.5
ship_at 288 140 "AltGr held"
hold_keycode Shift_R 1.5
ship_at 288 0 "Right Shift held (bound: SHIFT up)"
hold s 1.5
ship_at 288 168 "S held"
hold_keycode Shift_L 1.5
ship_at 288 0 "Left Shift held"
game_ends_quietly "both sides"
echo "CTRL, SHIFT and ALT are held by either side"
