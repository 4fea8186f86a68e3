#!/usr/bin/env bash
# Recordings as files: a game killed in play leaves a recording that plays
# back to within a second of the kill; a full disk costs the recording, not
# the game; an existing file is replaced only with --force; a recording over
# changed level files warns and still plays; bad options and files give one
# clear line before anything opens.
source "$(dirname "$0")/lib/e2e.bash"
source "$(dirname "$0")/lib/recording.bash"

copy_game_files "$FIXTURE_DIR"
keys="$e2e_tmp/game.keys"

# Refused before anything opens (no display is needed for these).
: >"$e2e_tmp/exists.keys"
expect_refused 2 "scrollfire: cannot create the recording $e2e_tmp/exists.keys: the file exists (--force replaces it)" \
    --record "$e2e_tmp/exists.keys"
[ ! -s "$e2e_tmp/exists.keys" ] || fail "an existing file was written to"
expect_refused 2 "scrollfire: cannot create the recording $e2e_tmp/no/such.keys: No such file or directory" \
    --record "$e2e_tmp/no/such.keys"
expect_refused 2 "scrollfire: cannot create the recording $e2e_tmp: not a regular file" --record "$e2e_tmp"
expect_refused 2 "scrollfire: cannot read the recording $e2e_tmp/none.keys: No such file or directory" \
    --watch "$e2e_tmp/none.keys"
printf '# made by hand\n10 SPACE\n5 JUMP\n' >"$e2e_tmp/bad.keys"
expect_refused 2 "scrollfire: $e2e_tmp/bad.keys:3: unknown key 'JUMP' (keys are LEFT RIGHT UP DOWN SPACE ESC)" \
    --watch "$e2e_tmp/bad.keys"
# A header that names a game file again is a bad recording, named by its line.
{
    printf '# scrollfire 1.0 recording, made by hand\n# file data.dat crc32 12345678\n# file ship_0.bmp missing\n'
    for _ in $(seq 10000); do printf '# file data.dat crc32 12345678\n'; done
    printf '10 SPACE\n'
} >"$e2e_tmp/again.keys"
expect_refused 2 "scrollfire: $e2e_tmp/again.keys:4: file data.dat named again" --watch "$e2e_tmp/again.keys"
expect_refused 2 "scrollfire: $e2e_tmp/again.keys:4: file data.dat named again" --from "$e2e_tmp/again.keys" --at 0
printf '70 SPACE\n' >"$e2e_tmp/short.keys"
expect_refused 2 "scrollfire: $e2e_tmp/short.keys holds 70 frames (0:01.0), fewer than --at asks for (140 frames, 0:02.0)" \
    --from "$e2e_tmp/short.keys" --at 2
expect_refused 2 "scrollfire: --from and --at go together; see 'scrollfire --help'" --from "$e2e_tmp/short.keys"
expect_refused 2 "scrollfire: --watch cannot be used with --at; see 'scrollfire --help'" --watch "$e2e_tmp/short.keys" --at 5
expect_refused 2 "scrollfire: --at takes seconds (95), minutes and seconds (1:35) or a frame (6650f), not '1:75'; see 'scrollfire --help'" \
    --from "$e2e_tmp/short.keys" --at 1:75
expect_refused 2 "scrollfire: --watch cannot be used with --from or --record; see 'scrollfire --help'" --watch "$e2e_tmp/short.keys" --record "$keys"
expect_refused 2 "scrollfire: --record needs a value; see 'scrollfire --help'" --record
expect_refused 2 "scrollfire: --force goes with --record or --trace; see 'scrollfire --help'" --force
[ ! -e "$keys" ] || fail "a refused command left a recording"

start_x_server

# A game killed in play: the recording holds every frame up to the last
# second, and those frames replay as the game played them.
start_game_with --record "$keys" --trace "$e2e_tmp/game.trace"
wait_for_game_window
xdotool keydown space
sleep 1.2
xdotool keydown Left
sleep 0.7
xdotool keyup Left
hold Up 0.4
xdotool keydown Right
sleep 0.9
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
xdotool keyup Right keyup space
shown=$(frames_in "$e2e_tmp/game.trace")
kept=$(frames_recorded "$keys")
[ "$kept" -le "$shown" ] && [ "$kept" -ge $((shown - 70)) ] ||
    fail "the game drew $shown frames before it was killed, its recording holds $kept"
"$replay" --dir "$game_dir" --input "$keys" --trace "$e2e_tmp/replay.trace" || fail "the cut recording did not play"
# The frames both traces hold are the same.
cut_at() { awk -v n="$2" '$0 == "frame " n || $1 == "end" { exit } { print }' "$1"; }
cmp <(cut_at "$e2e_tmp/game.trace" "$kept") <(cut_at "$e2e_tmp/replay.trace" "$kept") ||
    { diff <(cut_at "$e2e_tmp/game.trace" "$kept") <(cut_at "$e2e_tmp/replay.trace" "$kept") | head -n 10 >&2; fail "the cut recording replays other frames than the game showed"; }
echo "killed after $shown frames: the recording holds $kept"

# --force replaces; a full disk in play: the game plays on, one line at the end.
start_game_with --record "$keys" --force
wait_for_game_window
end_game_with_escape
expect_status_1 "--force"
[ "$(frames_recorded "$keys")" -lt "$kept" ] || fail "--force did not replace the recording"
(
    cd "$game_dir"
    trap '' XFSZ
    ulimit -f 2  # the header and a few hundred bytes of key lines
    exec "$GAME" --record "$keys" --force
) >"$e2e_tmp/stdout" 2>"$e2e_tmp/stderr" &
game_pid=$!
game_stderr="$e2e_tmp/stderr"
wait_for_game_window
for i in $(seq 1 60); do xdotool keydown Left; sleep 0.04; xdotool keyup Left; sleep 0.04; done
game_running || fail "the game ended when the disk filled: $(cat "$e2e_tmp/stderr")"
end_game_with_escape
expect_status_1 "a full disk"
[ "$(wc -l <"$e2e_tmp/stderr")" -eq 1 ] && grep -q "^scrollfire: cannot write the recording $keys: File too large; it holds the first [0-9]* frames$" "$e2e_tmp/stderr" ||
    fail "a full disk said: $(cat "$e2e_tmp/stderr")"
said=$(sed 's/.*first \([0-9]*\) frames/\1/' "$e2e_tmp/stderr")
[ "$(frames_recorded "$keys")" -eq "$said" ] || fail "the recording holds $(frames_recorded "$keys") frames, the message says $said"
"$replay" --dir "$game_dir" --input "$keys" --frames 1 || fail "the recording cut by a full disk does not play"

# A trace that cannot be written: one line at the end; a device is never removed.
start_game_with --trace /dev/full
wait_for_game_window
end_game_with_escape
expect_status_1 "--trace /dev/full"
[ "$(cat "$game_stderr")" = "scrollfire: cannot write the trace /dev/full" ] || fail "--trace /dev/full said: $(cat "$game_stderr")"
[ -c /dev/full ] || fail "/dev/full is gone"

# --data: the header names the files the game read, from the --data folder first.
mkdir -p "$e2e_tmp/data"
printf '\376\000\000\240\000\004\000\000' >"$e2e_tmp/data/data.dat"
start_game_with --data "$e2e_tmp/data" --record "$e2e_tmp/data.keys"
wait_for_game_window
end_game_with_escape
cp -r "$game_dir" "$e2e_tmp/merged"
cp "$e2e_tmp/data/data.dat" "$e2e_tmp/merged/"
"$replay" --dir "$e2e_tmp/merged" --input "$e2e_tmp/data.keys" 2>"$e2e_tmp/warn"
[ ! -s "$e2e_tmp/warn" ] || fail "a recording made with --data warns over the same files: $(cat "$e2e_tmp/warn")"
"$replay" --dir "$game_dir" --input "$e2e_tmp/data.keys" 2>"$e2e_tmp/warn"
grep -q "(data.dat differ)" "$e2e_tmp/warn" || fail "a recording made with --data names the working directory's data.dat"

# Changed level files: one warning line, and the recording still plays.
printf '\376\000\000\240\000\004\000\000' >"$game_dir/data.dat"
"$replay" --dir "$game_dir" --input "$keys" 2>"$e2e_tmp/warn" || fail "a recording over changed files did not play"
[ "$(cat "$e2e_tmp/warn")" = "scrollfire-replay: warning: the recording was made with other game files (data.dat differ); it is played anyway, but may not show the same game" ] ||
    fail "the replay over changed files said: $(cat "$e2e_tmp/warn")"
start_game_with --watch "$keys"
wait_for_game_window
end_game_with_escape
expect_status_1 "--watch over changed files"
[ "$(cat "$game_stderr")" = "scrollfire: warning: the recording was made with other game files (data.dat differ); it is played anyway, but may not show the same game" ] ||
    fail "--watch over changed files said: $(cat "$game_stderr")"
echo "recording files: ok"
