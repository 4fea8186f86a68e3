#!/usr/bin/env bash
# A recording survives the ways a game ends besides Escape: SIGTERM, SIGINT
# and SIGHUP end the game through its normal shutdown, so the recording
# holds every frame the game drew; the X server going away ends the game at
# once, and the recording holds every frame up to its last second. Either
# way the recorded frames replay as the game drew them.
source "$(dirname "$0")/lib/e2e.bash"
source "$(dirname "$0")/lib/recording.bash"

copy_game_files "$FIXTURE_DIR"
keys="$e2e_tmp/game.keys"
trace="$e2e_tmp/game.trace"

# played_back: the recorded frames replay as the game drew them.
played_back() {
    local kept=$1
    "$replay" --dir "$game_dir" --input "$keys" --trace "$e2e_tmp/replay.trace" || fail "$2: the recording does not play"
    cut_at() { awk -v n="$2" '$0 == "frame " n || $1 == "end" { exit } { print }' "$1"; }
    cmp -s <(cut_at "$trace" "$kept") <(cut_at "$e2e_tmp/replay.trace" "$kept") ||
        fail "$2: the recording replays other frames than the game drew"
}

start_x_server
for signal in TERM INT HUP; do
    rm -f "$keys"
    start_game_with --record "$keys" --trace "$trace" --force
    wait_for_game_window
    xdotool keydown space
    sleep 0.6
    hold Left 0.5
    kill -"$signal" "$game_pid"
    wait_for_game_end 20
    xdotool keyup space
    expect_status_1 "SIG$signal"
    shown=$(frames_in "$trace")
    [ "$(frames_recorded "$keys")" -eq "$shown" ] ||
        fail "SIG$signal: the game drew $shown frames, the recording holds $(frames_recorded "$keys")"
    played_back "$shown" "SIG$signal"
    echo "SIG$signal: all $shown frames recorded"
done

# The X server goes away in play.
rm -f "$keys"
start_game_with --record "$keys" --trace "$trace" --force
wait_for_game_window
xdotool keydown space
sleep 1.3
kill -KILL "$e2e_x_pid"
wait "$e2e_x_pid" 2>/dev/null || true
e2e_x_pid=""
wait_for_game_end 20
expect_status_1 "a lost display"
grep -qx "scrollfire: lost the connection to the display" "$game_stderr" || fail "a lost display said: $(cat "$game_stderr")"
shown=$(frames_in "$trace")
kept=$(frames_recorded "$keys")
[ "$kept" -le "$shown" ] && [ "$kept" -ge $((shown - 70)) ] ||
    fail "the game drew $shown frames before the display went, its recording holds $kept"
played_back "$kept" "a lost display"
echo "lost display after $shown frames: the recording holds $kept"
