#!/usr/bin/env bash
# No key stays held when the game's window loses the keyboard focus: under
# a window manager, Left is pressed in the game's window, another window
# takes the focus and Left is released there. The ship must stop where it
# was, and stay there when the game's window has the focus again.
source "$(dirname "$0")/lib/e2e.bash"

shots_kept="${BUILD_DIR:-$e2e_tmp}/e2e-shots"
mkdir -p "$shots_kept"
start_x_server 1280x800
start_window_manager
copy_game_files "$GAME_DIR"
printf '\375\377\375\377\375\377' >"$game_dir/data.dat"
mkdir -p "$e2e_tmp/home"
start_game HOME="$e2e_tmp/home" XDG_CONFIG_HOME="$e2e_tmp/home" -- --window
wait_for_game_window
wait_until 30 sh -c "xdotool search --onlyvisible --name '^scrollfire\$' >/dev/null" || fail "no window named scrollfire"
window=$(xdotool search --onlyvisible --name '^scrollfire$' | sed -n 1p)
xmessage -name other -geometry 200x100+1000+650 "another window" &
other_pid=$!
trap 'kill $other_pid 2>/dev/null || true; e2e_cleanup' EXIT
wait_until 30 sh -c "xdotool search --onlyvisible --name '^other\$' >/dev/null" || fail "the other window did not show"
other=$(xdotool search --onlyvisible --name '^other$' | sed -n 1p)
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
xdotool windowactivate "$window"
wait_until 10 focused "$window" || fail "the game's window did not take the focus"

# ship_x: where the ship is across, in game pixels (the window at 3x).
ship_x() {
    local shot="$e2e_tmp/focus.ppm" found
    import -window "$window" -depth 8 "$shot"
    found=$("$SCREEN_CHECK" find "$shot" "$game_dir/ship_0.bmp" "$game_dir/ship_2.bmp" 0 0 3 || true)
    [ -n "$found" ] || { convert "$shot" "$shots_kept/focus.png"; fail "no ship in the window (screenshot: $shots_kept/focus.png)"; }
    cut -d ' ' -f 1 <<<"$found" | head -n 1
}

xdotool keydown Left
sleep 0.4
xdotool windowactivate "$other"
wait_until 10 focused "$other" || fail "the other window did not take the focus"
xdotool keyup Left
sleep 0.3
stopped=$(ship_x)
[ "$stopped" -lt 160 ] && [ "$stopped" -gt 0 ] || fail "Left held for 0.4 s left the ship at x = $stopped"
sleep 1
[ "$(ship_x)" -eq "$stopped" ] || fail "the ship went on moving after the focus left: x = $stopped, then $(ship_x)"
xdotool windowactivate "$window"
wait_until 10 focused "$window" || fail "the game's window did not take the focus back"
sleep 1
[ "$(ship_x)" -eq "$stopped" ] || fail "the ship moved when the focus came back: x = $stopped, then $(ship_x)"
xdotool key --window "$window" Escape 2>/dev/null || true
end_game_with_escape
expect_status_1 "focus loss"
echo "focus lost with Left held: the ship stopped at x = $stopped and stayed"
