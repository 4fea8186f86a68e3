#!/usr/bin/env bash
# Escape ends the game with status 1. No sound device is set up here, so
# this also shows that the game plays on silently without one: firing
# starts sounds, and nothing is written on stderr.
source "$(dirname "$0")/lib/e2e.bash"

start_x_server
copy_game_files "$GAME_DIR"
mkdir "$e2e_tmp/home"
start_game HOME="$e2e_tmp/home"
wait_for_game_window
hold space 1
game_running || fail "the game ended while firing: $(cat "$game_stderr")"
end_game_with_escape
expect_status_1 "Escape"
[ ! -s "$game_stderr" ] || fail "stderr not empty: $(cat "$game_stderr")"
echo "Escape ends the game with status 1"
