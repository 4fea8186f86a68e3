# Shared steps of the recording tests, sourced after e2e.bash: a small level
# made for them, and the replay of a recording.
#
# The level: eight capsules fall onto the ship where it starts (weapon level
# 1 within the first second), then after 4 s a row of bouncers that nothing
# stops comes down across the whole width, so that the ship loses a life
# wherever it is.

replay="$BUILD_DIR/scrollfire-replay"

# bytes N...: the decimal bytes as binary.
bytes() {
    local b
    for b in "$@"; do printf "\\$(printf '%03o' "$b")"; done
}

# recording_level DIR: the fixture's pictures and sounds with the level above.
recording_level() {
    cp -r "$FIXTURE_DIR" "$1"
    rm -f "$1/stamp"
    {
        local i x
        for i in 1 2 3 4 5 6 7 8; do bytes 254 0 0 160 0 4 0 0; done
        bytes 253 35
        for x in 0 32 64 96 128 160 192 224 256 288; do bytes 254 1 $((x / 256)) $((x % 256)) 0 2 3 232; done
    } >"$1/data.dat"
}

# frames_in TRACE: the number of frames the trace shows.
frames_in() { grep -c '^frame ' "$1" || true; }

# start_game_with ARG...: $GAME with these arguments in $game_dir, in the
# background, as start_game.
start_game_with() {
    game_stdout="$e2e_tmp/stdout"
    game_stderr="$e2e_tmp/stderr"
    (cd "$game_dir" && exec "$GAME" "$@" >"$game_stdout" 2>"$game_stderr") &
    game_pid=$!
}

# expect_refused STATUS MESSAGE ARG...: the game given these arguments ends
# at once with the status and one line on stderr, and opens nothing.
expect_refused() {
    local status=$1 message=$2 got=0
    shift 2
    (cd "$game_dir" && env -u DISPLAY "$GAME" "$@") >"$e2e_tmp/out" 2>"$e2e_tmp/err" || got=$?
    [ "$got" -eq "$status" ] || fail "scrollfire $*: status $got, not $status ($(cat "$e2e_tmp/err"))"
    [ "$(head -n 1 "$e2e_tmp/err")" = "$message" ] || fail "scrollfire $*: wrote '$(head -n 1 "$e2e_tmp/err")', not '$message'"
}

# frames_recorded KEYS: the number of frames a key script holds.
frames_recorded() { sed 's/#.*//' "$1" | awk 'NF { n += $1 } END { print n + 0 }'; }
