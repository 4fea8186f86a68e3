#!/usr/bin/env bash
# --from FILE --at TIME: the recording is played quietly up to the moment,
# then the window shows that very frame, with the tune of that moment, and
# the ship answers the player's keys; the new recording (--record) holds the
# whole game, the replayed part included, and replays as it was played.
source "$(dirname "$0")/lib/e2e.bash"
source "$(dirname "$0")/lib/recording.bash"

copy_game_files "$FIXTURE_DIR"
# The level starts the other tune at once.
bytes 250 1 >"$game_dir/data.dat"
printf '# by hand\n100 SPACE\n50 LEFT SPACE\n80 RIGHT\n100 -\n' >"$e2e_tmp/old.keys"

start_x_server
for at in 150f 2.5 0:03; do
    case $at in 150f) frame=150 ;; 2.5) frame=175 ;; 0:03) frame=210 ;; esac
    rm -f "$e2e_tmp/new.keys"
    start_game_with --from "$e2e_tmp/old.keys" --at "$at" --record "$e2e_tmp/new.keys" --trace "$e2e_tmp/game.trace" --force
    wait_for_game_window
    sleep 0.3
    hold Up 0.5
    end_game_with_escape
    expect_status_1 "--at $at"
    [ ! -s "$game_stderr" ] || fail "--at $at: the game wrote $(cat "$game_stderr")"
    # The window's first frame is the moment's, after the tune of that moment.
    [ "$(head -n 2 "$e2e_tmp/game.trace")" = "$(printf 'music reckday.mid\nframe %d' "$frame")" ] ||
        fail "--at $at: the trace begins $(head -n 2 "$e2e_tmp/game.trace" | tr '\n' '|'), not at frame $frame"
    awk '$1 == "state" && $3 < 140 { found = 1 } END { exit !found }' "$e2e_tmp/game.trace" ||
        fail "--at $at: the ship did not answer the player's Up"
    # The new recording: the old one's first frames, then the player's.
    cmp <("$replay" --dir "$game_dir" --input "$e2e_tmp/old.keys" --frames "$frame" --trace - | grep -v '^end') \
        <("$replay" --dir "$game_dir" --input "$e2e_tmp/new.keys" --frames "$frame" --trace - | grep -v '^end') ||
        fail "--at $at: the new recording does not begin with the old one's $frame frames"
    "$replay" --dir "$game_dir" --input "$e2e_tmp/new.keys" --trace "$e2e_tmp/replay.trace"
    cmp <(sed -n "/^frame $frame\$/,\$p" "$e2e_tmp/game.trace") <(sed -n "/^frame $frame\$/,\$p" "$e2e_tmp/replay.trace") ||
        fail "--at $at: the replay of the new recording differs from the game from frame $frame on"
    echo "--at $at: the window began at frame $frame; $(frames_recorded "$e2e_tmp/new.keys") frames recorded"
done

# A recording whose game ends before the moment.
printf '200 -\n' >"$e2e_tmp/lives.keys"
bytes 254 1 0 160 0 2 3 232 >"$game_dir/data.dat"
start_game_with --from "$e2e_tmp/lives.keys" --at 150f
wait_for_game_end 30
[ "$game_status" -eq 2 ] || fail "a game that ends before --at: status $game_status"
grep -qx "scrollfire: the game of $e2e_tmp/lives.keys ends at frame [0-9]* (0:0[0-9].[0-9]), before the moment asked for" \
    "$game_stderr" || fail "a game that ends before --at said: $(cat "$game_stderr")"
echo "--from and --at: ok"
