# Many short runs of the game at once, each with its own X server, for the
# end-to-end tests that repeat one hostile event many times. Source after
# e2e.bash.
#
#   run_in_parallel JOBS FUNCTION ARGUMENT...
#     calls FUNCTION ARGUMENT in a subshell for each ARGUMENT, at most JOBS
#     at a time; each subshell has its own $e2e_tmp and cleans up after
#     itself. Fails, naming every failed run, if any of them failed.
run_in_parallel() {
    local jobs=$1 function=$2
    shift 2
    local results="$e2e_tmp/results" argument run=0
    mkdir -p "$results"
    for argument in "$@"; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
        run=$((run + 1))
        (
            e2e_tmp="$e2e_tmp/run.$run"
            mkdir -p "$e2e_tmp"
            e2e_x_pid="" e2e_wm_pid="" game_pid=""
            trap e2e_cleanup EXIT
            if "$function" "$argument" >"$results/$run.log" 2>&1; then
                echo "$argument" >"$results/$run.passed"
            else
                echo "$argument" >"$results/$run.failed"
            fi
        ) &
    done
    wait
    local failed=0
    for ((i = 1; i <= run; i++)); do
        if [ -e "$results/$i.passed" ]; then
            echo "run $i ($(cat "$results/$i.passed")): $(tail -n 1 "$results/$i.log")"
            continue
        fi
        failed=$((failed + 1))
        echo "--- run $i ($(cat "$results/$i.failed" 2>/dev/null || echo "no result")):" >&2
        cat "$results/$i.log" >&2
    done
    [ "$failed" -eq 0 ] || fail "$failed of $run runs failed"
}

# A random wait between $1 and $2 seconds.
random_pause() {
    sleep "$(awk -v low="$1" -v high="$2" -v r="$RANDOM" 'BEGIN { printf "%.2f", low + (high - low) * r / 32767 }')"
}

# play_until_a_random_moment LOW HIGH: the game, with its files from
# $shared_game_dir, started on a small X server of this run's own and left
# to play for LOW to HIGH seconds; fails if it ended by itself before.
# played_pid is the game's process, for expect_no_shm_left once it ended.
play_until_a_random_moment() {
    start_x_server 640x400
    game_dir=$shared_game_dir
    mkdir -p "$e2e_tmp/home"
    shm_segments >"$e2e_tmp/shm.before"
    start_game HOME="$e2e_tmp/home"
    played_pid=$game_pid
    random_pause "$1" "$2"
    game_running || fail "the game ended by itself: $(cat "$game_stderr")"
}

# The game that play_until_a_random_moment started, ended, left no shared
# memory behind (its own screen's, nor the library's), however it ended.
expect_no_shm_left() {
    local left
    left=$(shm_left_by "$played_pid" "$e2e_tmp/shm.before")
    [ -z "$left" ] || fail "$1: the game left shared memory segments behind: $(echo $left)"
}
