#!/usr/bin/env bash
# The X server going away while the game runs (its process ended at a
# random moment from start-up to well into play, 10 times, by SIGTERM and
# by SIGKILL in turn): the game says "scrollfire: lost the connection to
# the display" in one line and ends with status 1 at once, every time; it
# neither hangs nor aborts, and leaves no shared memory behind. (Killed before the game has reached the
# server, it cannot open the display, and says so.) Five at once.
source "$(dirname "$0")/lib/e2e.bash"
source "$(dirname "$0")/lib/parallel.bash"

copy_game_files "$GAME_DIR"
shared_game_dir=$game_dir

lost_display_run() {
    local signal=TERM
    [ $(($1 % 2)) -eq 0 ] && signal=KILL
    play_until_a_random_moment 0.1 2.5
    kill -s "$signal" "$e2e_x_pid"
    wait "$e2e_x_pid" 2>/dev/null || true
    e2e_x_pid=""
    wait_for_game_end 10
    [ "$game_status" -eq 1 ] || fail "server ended by SIG$signal: exit status $game_status, expected 1 (stderr: $(cat "$game_stderr"))"
    local said
    said=$(cat "$game_stderr")
    [ "$said" = "scrollfire: lost the connection to the display" ] || [ "$said" = "scrollfire: cannot open the display; DISPLAY is not set or names no X server that answers" ] ||
        fail "stderr is not one line about the display: '$said'"
    expect_no_shm_left "server ended by SIG$signal"
    echo "server ended by SIG$signal: $said"
}

run_in_parallel 5 lost_display_run $(seq 1 10)
echo "the X server killed 10 times: one line and status 1 every time"
