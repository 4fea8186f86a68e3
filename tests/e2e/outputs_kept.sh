#!/usr/bin/env bash
# No file a player names is lost: the trace and the recording never land on
# a file the same run reads, nor on each other; an existing one is replaced
# only with --force, and only once play has started; a game that cannot
# start, or that the player quits before the moment of --from, leaves them
# as they were. The replay's outputs follow the same rules, a replay
# interrupted by a signal leaves no temporary file, and the autopilot
# without --frames stops at the level's end.
source "$(dirname "$0")/lib/e2e.bash"
source "$(dirname "$0")/lib/recording.bash"

copy_game_files "$FIXTURE_DIR"
printf '# an old recording\n70 SPACE\n' >"$e2e_tmp/old.keys"
cp "$e2e_tmp/old.keys" "$e2e_tmp/kept.keys"
unchanged() {
    cmp -s "$1" "$2" || fail "$3: $1 was changed"
}

# Refused before anything opens.
expect_refused 2 "scrollfire: cannot write the trace $e2e_tmp/old.keys: the game reads that file" \
    --watch "$e2e_tmp/old.keys" --trace "$e2e_tmp/old.keys" --force
unchanged "$e2e_tmp/old.keys" "$e2e_tmp/kept.keys" "--watch and --trace of one file"
expect_refused 2 "scrollfire: cannot write the trace $game_dir/data.dat: the game reads that file" \
    --trace "$game_dir/data.dat" --force
unchanged "$game_dir/data.dat" "$FIXTURE_DIR/data.dat" "--trace data.dat"
expect_refused 2 "scrollfire: cannot create the recording $e2e_tmp/old.keys: the game reads that file" \
    --from "$e2e_tmp/old.keys" --at 1 --record "$e2e_tmp/old.keys" --force
unchanged "$e2e_tmp/old.keys" "$e2e_tmp/kept.keys" "--from and --record of one file"
expect_refused 2 "scrollfire: --record and --trace name the same file, $e2e_tmp/b.keys" \
    --record "$e2e_tmp/b.keys" --trace "$e2e_tmp/b.keys"
[ ! -e "$e2e_tmp/b.keys" ] || fail "--record and --trace of one file made it"
expect_refused 2 "scrollfire: cannot write the trace $e2e_tmp/old.keys: the file exists (--force replaces it)" \
    --trace "$e2e_tmp/old.keys"
unchanged "$e2e_tmp/old.keys" "$e2e_tmp/kept.keys" "--trace without --force"

# A game that cannot start replaces nothing: no display, then a missing picture.
for case in "no display" "a missing picture"; do
    cp "$e2e_tmp/kept.keys" "$e2e_tmp/trace.old"
    status=0
    if [ "$case" = "no display" ]; then
        (cd "$game_dir" && env -u DISPLAY "$GAME" --record "$e2e_tmp/old.keys" --trace "$e2e_tmp/trace.old" --force) \
            2>"$e2e_tmp/err" || status=$?
    else
        start_x_server
        mkdir -p "$e2e_tmp/empty"
        (cd "$e2e_tmp/empty" && "$GAME" --window --record "$e2e_tmp/old.keys" --trace "$e2e_tmp/trace.old" --force) \
            2>"$e2e_tmp/err" || status=$?
    fi
    [ "$status" -eq 1 ] || fail "$case: status $status ($(cat "$e2e_tmp/err"))"
    unchanged "$e2e_tmp/old.keys" "$e2e_tmp/kept.keys" "$case"
    unchanged "$e2e_tmp/trace.old" "$e2e_tmp/kept.keys" "$case"
    [ -z "$(ls "$e2e_tmp" | grep -E '\.(keys|old)\.')" ] || fail "$case: a temporary file was left: $(ls "$e2e_tmp")"
done

# The player quits while --from plays its recording up to the moment: the
# game ends as any quit does, and both files stay as they were.
printf '1000000 SPACE\n' >"$e2e_tmp/long.keys"
cp "$e2e_tmp/kept.keys" "$e2e_tmp/trace.old"
start_game_with --window --from "$e2e_tmp/long.keys" --at 1000000f --record "$e2e_tmp/old.keys" \
    --trace "$e2e_tmp/trace.old" --force
wait_until 10 visible_game_window || sleep 0.3
kill -INT "$game_pid"
status=0
wait "$game_pid" || status=$?
[ "$status" -eq 1 ] || fail "a quit during --from: status $status ($(cat "$game_stderr"))"
[ ! -s "$game_stderr" ] || fail "a quit during --from says: $(cat "$game_stderr")"
unchanged "$e2e_tmp/old.keys" "$e2e_tmp/kept.keys" "a quit during --from"
unchanged "$e2e_tmp/trace.old" "$e2e_tmp/kept.keys" "a quit during --from"

# The replay: never onto the key script it plays, nor onto a game file.
status=0
"$replay" --dir "$game_dir" --input "$e2e_tmp/old.keys" --trace "$e2e_tmp/old.keys" 2>"$e2e_tmp/err" || status=$?
[ "$status" -eq 2 ] || fail "the replay's trace onto its key script: status $status"
unchanged "$e2e_tmp/old.keys" "$e2e_tmp/kept.keys" "the replay's trace onto its key script"
status=0
"$replay" --dir "$game_dir" --frames 10 --png "$game_dir/ship_0.bmp" 2>"$e2e_tmp/err" || status=$?
[ "$status" -eq 2 ] || fail "the replay's PNG onto a game file: status $status"
unchanged "$game_dir/ship_0.bmp" "$FIXTURE_DIR/ship_0.bmp" "the replay's PNG onto a game file"
# Nor two of its outputs onto one file, made yet or not.
for made in no yes; do
    rm -f "$e2e_tmp/both.out"
    [ "$made" = yes ] && cp "$e2e_tmp/kept.keys" "$e2e_tmp/both.out"
    status=0
    "$replay" --dir "$game_dir" --frames 10 --trace "$e2e_tmp/both.out" --png "$e2e_tmp/../$(basename "$e2e_tmp")/both.out" \
        2>"$e2e_tmp/err" || status=$?
    [ "$status" -eq 2 ] || fail "the replay's trace and PNG onto one file ($made): status $status"
    grep -q "two outputs name the same file" "$e2e_tmp/err" || fail "the replay's two outputs: $(cat "$e2e_tmp/err")"
    if [ "$made" = yes ]; then unchanged "$e2e_tmp/both.out" "$e2e_tmp/kept.keys" "two outputs onto one file"; fi
done

# Interrupted, the replay leaves no temporary file beside its outputs.
mkdir -p "$e2e_tmp/outputs"
"$replay" --dir "$game_dir" --input "$e2e_tmp/long.keys" --trace "$e2e_tmp/outputs/t" --gif "$e2e_tmp/outputs/g.gif" &
replay_pid=$!
sleep 1
kill -INT "$replay_pid"
wait "$replay_pid" 2>/dev/null || true
[ -z "$(ls "$e2e_tmp/outputs")" ] || fail "an interrupted replay left $(ls "$e2e_tmp/outputs")"

# The autopilot without --frames plays the level to its end and stops.
status=0
timeout 60 "$replay" --dir "$game_dir" --autopilot --trace "$e2e_tmp/auto.trace" || status=$?
[ "$status" -eq 0 ] || fail "the autopilot without --frames: status $status"
[ "$(tail -n 1 "$e2e_tmp/auto.trace")" = "end escape" ] || fail "the autopilot's game did not end"
echo "PASS: outputs never land on what the run reads, nor replace anything before play"
