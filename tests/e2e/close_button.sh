#!/usr/bin/env bash
# The close button of the game's window ends the game as Escape does, with
# status 1. A window manager asks the window to close, as on a desktop.
source "$(dirname "$0")/lib/e2e.bash"

start_x_server
start_window_manager
copy_game_files "$GAME_DIR"
home="$e2e_tmp/home"
mkdir -p "$home"
printf '[graphics]\ngfx_card = XWIN\n' >"$home/allegro.cfg"
start_game HOME="$home"
wait_for_game_window

managed() { wmctrl -l 2>/dev/null | grep " scrollfire$" >/dev/null; }
wait_until 30 managed || fail "the window manager does not list the game's window: $(wmctrl -l 2>&1)"
window_size() { xdotool search --onlyvisible --name '^scrollfire$' getwindowgeometry 2>/dev/null | grep "Geometry: 960x600" >/dev/null; }
wait_until 30 window_size || fail "the game's window is not 960x600"
game_running || fail "the game ended early: $(cat "$game_stderr")"
wmctrl -c scrollfire
wait_for_game_end 20
expect_status_1 "close button"
echo "the close button ends the game with status 1"
