#!/usr/bin/env bash
# Without a display the game says so in one line and ends with status 1
# (the library would otherwise crash inside its keyboard set-up).
source "$(dirname "$0")/lib/e2e.bash"

copy_game_files "$GAME_DIR"
unset DISPLAY
run_game_to_end
expected="scrollfire: cannot open the display; DISPLAY is not set or names no X server that answers"
[ "$(cat "$game_stderr")" = "$expected" ] || fail "stderr '$(cat "$game_stderr")', expected '$expected'"
expect_status_1 "no display"
echo "no display reported"
