#!/usr/bin/env bash
# SIGINT, SIGTERM and SIGHUP end the game as the close button does: at the
# start of the next frame, through the normal shutdown, with status 1 and
# nothing on stderr (the library's own handlers shut it down inside the
# signal and re-raise it, which sometimes ended in abort()), leaving no
# shared memory behind. Each signal 20
# times, at a random moment from start-up to well into play, four games at
# once, each on its own X server.
source "$(dirname "$0")/lib/e2e.bash"
source "$(dirname "$0")/lib/parallel.bash"

copy_game_files "$GAME_DIR"
shared_game_dir=$game_dir

# One game ended by one signal ("TERM.7": SIGTERM, run 7).
signal_run() {
    local signal=${1%%.*}
    play_until_a_random_moment 0.3 2.0
    kill -s "$signal" "$game_pid"
    wait_for_game_end 10
    [ "$game_status" -eq 1 ] || fail "SIG$signal: exit status $game_status, expected 1 (stderr: $(cat "$game_stderr"))"
    [ ! -s "$game_stderr" ] || fail "SIG$signal: stderr not empty: $(cat "$game_stderr")"
    expect_no_shm_left "SIG$signal"
}

runs=()
for signal in INT TERM HUP; do
    for i in $(seq 1 20); do runs+=("$signal.$i"); done
done
run_in_parallel 4 signal_run "${runs[@]}"
echo "SIGINT, SIGTERM and SIGHUP, 20 times each: the game ended with status 1 every time"
