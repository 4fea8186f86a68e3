#!/usr/bin/env bash
# The screen options and Alt+Enter: --window --scale 2 gives a 640x400
# window named and classed "scrollfire" with the game's icon, as the
# library's pixmap and as _NET_WM_ICON at 16, 32 and 48 px; --fullscreen
# on 1366x768 draws the picture at 3x; a scale the desktop cannot hold is
# refused; Alt+Enter switches a window to the full screen and back while
# the ship stays where it was; --data plays a folder that holds only the
# three level files, with the game's own pictures and sounds.
source "$(dirname "$0")/lib/e2e.bash"

shots_kept="${BUILD_DIR:-$e2e_tmp}/e2e-shots"
mkdir -p "$shots_kept"
mkdir -p "$e2e_tmp/home"
no_settings=(HOME="$e2e_tmp/home" XDG_CONFIG_HOME="$e2e_tmp/home")
keep_shot() { convert "$1" "$shots_kept/$2.png"; echo "(screenshot: $shots_kept/$2.png)"; }

game_window() { xdotool search --onlyvisible --name '^scrollfire$' 2>/dev/null | head -n 1; }
window_is() { [ -n "$(game_window)" ] && xdotool getwindowgeometry "$(game_window)" | grep "Geometry: $1\$" >/dev/null; }
# Keys go to the window under the pointer when no window manager runs.
point_at_window() { xdotool mousemove --window "$(game_window)" 10 10; }
# Enter pressed and let go at once, Alt held about it: a chord quicker than a
# frame switches too.
alt_enter() { xdotool key alt+Return; }

copy_game_files "$GAME_DIR"
printf '\375\377\375\377\375\377' >"$game_dir/data.dat"

# A 640x400 window, its name, class and icon.
start_x_server 1280x800
start_game "${no_settings[@]}" -- --window --scale 2
wait_for_game_window
wait_until 20 window_is 640x400 || fail "--window --scale 2 gave no 640x400 window: $(xdotool search --onlyvisible --name '' getwindowgeometry 2>&1)"
window=$(game_window)
[ "$(xprop -id "$window" WM_CLASS)" = 'WM_CLASS(STRING) = "scrollfire", "scrollfire"' ] ||
    fail "the window's class is $(xprop -id "$window" WM_CLASS)"
[ "$(xprop -id "$window" WM_NAME)" = 'WM_NAME(STRING) = "scrollfire"' ] || fail "the window's title is $(xprop -id "$window" WM_NAME)"
"$ICON_CHECK" "$window" "$game_dir/ship_2.bmp" "$BUILD_DIR/packaging/icons" || fail "the window does not carry the game's icons"
point_at_window
hold Left 3
shot="$e2e_tmp/window.ppm"
import -window "$window" -depth 8 "$shot"
found=$("$SCREEN_CHECK" find "$shot" "$game_dir/ship_0.bmp" "$game_dir/ship_2.bmp" 0 0 2 || true)
grep -qx "0 140" <<<"$found" || fail "in the 640x400 window the ship is at ${found:-nowhere}, not (0, 140) at 2x $(keep_shot "$shot" window)"
end_game_with_escape
expect_status_1 "--window --scale 2"
echo "--window --scale 2: a 640x400 window, class and title scrollfire, the game's icon"

# Alt+Enter: from the window (3x, 960x600) to the full screen (4x) and back.
start_game "${no_settings[@]}" -- --window
wait_for_game_window
wait_until 20 window_is 960x600 || fail "--window gave no 960x600 window"
point_at_window
hold Right 1
shot="$e2e_tmp/before.ppm"
import -window "$(game_window)" -depth 8 "$shot"
before=$("$SCREEN_CHECK" find "$shot" "$game_dir/ship_0.bmp" "$game_dir/ship_2.bmp" 0 0 3 || true)
[ -n "$before" ] && [ "$before" != "160 140" ] || fail "Right held moved no ship: ${before:-none} $(keep_shot "$shot" before)"
alt_enter
full_up() { [ -z "$(game_window)" ] && xdotool search --onlyvisible --name '' 2>/dev/null | grep . >/dev/null; }
sleep 1
game_running || fail "the game ended at Alt+Enter: $(cat "$game_stderr")"
[ -z "$(game_window)" ] || fail "after Alt+Enter the game is still in its window"
shot="$e2e_tmp/full.ppm"
import -window root -depth 8 "$shot"
"$SCREEN_CHECK" picture "$shot" "$game_dir/ship_2.bmp" 0 0 4 || fail "after Alt+Enter the full screen does not show the picture at 4x $(keep_shot "$shot" alt_enter_full)"
found=$("$SCREEN_CHECK" find "$shot" "$game_dir/ship_0.bmp" "$game_dir/ship_2.bmp" 0 0 4 || true)
[ "$found" = "$before" ] || fail "after Alt+Enter the ship is at ${found:-nowhere}, not $before $(keep_shot "$shot" alt_enter_full)"
alt_enter
wait_until 20 window_is 960x600 || fail "the second Alt+Enter gave no 960x600 window"
sleep 0.5
shot="$e2e_tmp/back.ppm"
import -window "$(game_window)" -depth 8 "$shot"
found=$("$SCREEN_CHECK" find "$shot" "$game_dir/ship_0.bmp" "$game_dir/ship_2.bmp" 0 0 3 || true)
[ "$found" = "$before" ] || fail "back in the window the ship is at ${found:-nowhere}, not $before $(keep_shot "$shot" alt_enter_back)"
point_at_window
hold Left 3
import -window "$(game_window)" -depth 8 "$shot"
found=$("$SCREEN_CHECK" find "$shot" "$game_dir/ship_0.bmp" "$game_dir/ship_2.bmp" 0 0 3 || true)
[ "$found" = "0 140" ] || fail "back in the window Left no longer moves the ship: ${found:-nowhere} $(keep_shot "$shot" alt_enter_keys)"
end_game_with_escape
expect_status_1 "Alt+Enter"
echo "Alt+Enter: window to full screen and back, the ship kept at $before"

# --fullscreen on 1366x768: 3x, centred; a scale that does not fit.
start_x_server 1366x768
start_game "${no_settings[@]}" -- --window --fullscreen
wait_for_game_window
sleep 1
shot="$e2e_tmp/full3.ppm"
import -window root -depth 8 "$shot"
end_game_with_escape
expect_status_1 "--fullscreen"
"$SCREEN_CHECK" picture "$shot" "$game_dir/ship_2.bmp" 203 84 3 || fail "--fullscreen on 1366x768 is not the picture at 3x $(keep_shot "$shot" fullscreen_3x)"
for options in "--scale 4" "--window --scale 4"; do
    run_game_to_end "${no_settings[@]}" -- $options
    [ "$game_status" -eq 1 ] && [ "$(cat "$game_stderr")" = "scrollfire: scale 4 does not fit the 1366x768 desktop, which holds 3 at most" ] ||
        fail "$options on 1366x768: status $game_status, '$(cat "$game_stderr")'"
done
echo "--fullscreen on 1366x768: 3x; --scale 4 refused there"

# --data: a folder with only the three level files; the screen shows that
# level, as the replay draws it from the game's files with those three.
level="$e2e_tmp/level"
mkdir -p "$level"
cp "$FIXTURE_DIR/back.dat" "$FIXTURE_DIR/back_set.dat" "$level/"
printf '\375\377\375\377' >"$level/data.dat"
cmp -s "$level/back.dat" "$GAME_DIR/back.dat" && fail "the test level's background is the game's own"
merged="$e2e_tmp/merged"
cp -r "$GAME_DIR" "$merged"
cp "$level"/*.dat "$merged/"
frames="$e2e_tmp/frames"
mkdir -p "$frames"
seq 1 240 | xargs -P 4 -I {} "$BUILD_DIR/scrollfire-replay" --dir "$merged" --frames {} --png "$frames/{}.png"
pngs=()
for n in $(seq 1 240); do pngs+=("$frames/$n.png"); done
copy_game_files "$GAME_DIR"
start_game "${no_settings[@]}" -- --data "$level"
wait_for_game_window
sleep 1
found=""
for attempt in 1 2 3; do
    kill -STOP "$game_pid"
    sleep 0.3
    import -window root -depth 8 "$shot"
    kill -CONT "$game_pid"
    found=$("$SCREEN_CHECK" frame "$shot" 24 203 84 3 "${pngs[@]}") && break
    found=""
    sleep 0.2
done
end_game_with_escape
expect_status_1 "--data"
[ -n "$found" ] || fail "with --data the screen is none of that level's frames $(keep_shot "$shot" data)"
echo "--data: the screen shows the level of the folder (frame $(basename "$found" .png))"
