#!/usr/bin/env bash
# The settings file binds the keys: with W, A, S, D and Ctrl bound, they
# move the ship to each edge and fire it (seen in screenshots), and the
# arrow keys, no longer bound, leave it where it is. A damaged settings
# file gives one warning a line, naming the file and the line, and the game
# plays with the default keys. The level is one that sends no enemy.
source "$(dirname "$0")/lib/e2e.bash"

shots_prefix=settings
source "$(dirname "$0")/lib/ship_screen.bash"

# Bound keys.
config="$e2e_tmp/config"
mkdir -p "$config/scrollfire" "$e2e_tmp/home"
cat >"$config/scrollfire/scrollfire.cfg" <<'CFG'
# W A S D and either Ctrl key
left = A
right = D
up = W
down = S
fire = CTRL
CFG
start_game HOME="$e2e_tmp/home" XDG_CONFIG_HOME="$config"
wait_for_game_window
hold a 3
ship_at 0 140 "A held"
hold Left 1
ship_at 0 140 "Left held, no longer bound"
hold w 2
ship_at 0 0 "W held"
hold d 3
ship_at 288 0 "D held"
hold s 2
ship_at 288 168 "S held"
hold space 1
hold Up 1
ship_at 288 168 "the space bar and Up held, no longer bound"
fired="$e2e_tmp/fired.ppm"
xdotool keydown ctrl
wait_until 5 shot_on_screen "$fired" 4 || {
    convert "$fired" "$shots_kept/settings_fired.png"
    fail "Ctrl held: no shot on the screen (screenshot: $shots_kept/settings_fired.png)"
}
xdotool keyup ctrl
sleep 2
quiet="$e2e_tmp/quiet.ppm"
import -window root -depth 8 "$quiet"
if "$SCREEN_CHECK" find "$quiet" "$game_dir/bullet_0.bmp" "$game_dir/ship_2.bmp" 0 0 4 >/dev/null; then
    convert "$quiet" "$shots_kept/settings_quiet.png"
    fail "Ctrl released: shots still come (screenshot: $shots_kept/settings_quiet.png)"
fi
end_game_with_escape
expect_status_1 "bound keys"
[ ! -s "$game_stderr" ] || fail "a good settings file gave messages: $(cat "$game_stderr")"
echo "W, A, S, D and Ctrl move and fire the ship; the arrows and the space bar no longer do"

# A damaged file: a warning for each line not understood, and the defaults
# for those settings: the arrows and the space bar. The file's own bytes are
# shown escaped: an escape sequence would reach the terminal, a NUL cut the
# warning short. A bad line after a good one for the same setting says that
# the good one's value is used.
cfg="$config/scrollfire/scrollfire.cfg"
printf 'fire = JUMP\n\375\251\200\216\nscreen = huge\nleft = Left A\nup = \033[2J\000X\nscale = 4\nscale = 9x\nspeed = 3\n' >"$cfg"
start_game HOME="$e2e_tmp/home" XDG_CONFIG_HOME="$config"
wait_for_game_window
xdotool keydown space
wait_until 5 shot_on_screen "$fired" 4 || {
    convert "$fired" "$shots_kept/settings_damaged.png"
    fail "with a bad fire line the space bar does not fire (screenshot: $shots_kept/settings_damaged.png)"
}
xdotool keyup space
hold Left 3
ship_at 0 140 "Left held with a damaged file"
end_game_with_escape
expect_status_1 "damaged settings"
printf '%s\n' \
    "scrollfire: $cfg:1: fire names an unknown key 'JUMP'; the default is used" \
    "scrollfire: $cfg:2: not a setting (name = value): '\\xfd\\xa9\\x80\\x8e'; the line is ignored" \
    "scrollfire: $cfg:3: screen is window or fullscreen, not 'huge'; the default is used" \
    "scrollfire: $cfg:5: up names an unknown key '\\x1b[2J\\x00X'; the default is used" \
    "scrollfire: $cfg:7: scale is a whole number from 1 to 64, not '9x'; the value on line 6 is used" \
    "scrollfire: $cfg:8: unknown setting 'speed'; the line is ignored" |
    cmp -s - "$game_stderr" || fail "the warnings of a damaged file were: $(cat -v "$game_stderr")"
echo "a damaged settings file: one warning a line, the defaults for those settings"
