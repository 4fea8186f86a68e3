#!/usr/bin/env bash
# The game and the replay only read their working directory: they play from
# a folder they cannot write (run as the user nobody, for whom the mode
# holds; root would write anyway), and a working directory that no longer
# exists is a missing ship_0.bmp, with its message and status 1. The level
# tool names the file it cannot read.
source "$(dirname "$0")/lib/e2e.bash"

replay="$BUILD_DIR/scrollfire-replay"
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# A read-only copy of the game's files, and copies of the programs, all
# where nobody can reach them.
chmod 755 "$e2e_tmp"
copy_game_files "$GAME_DIR"
mkdir "$e2e_tmp/bin"
cp "$GAME" "$replay" "$e2e_tmp/bin/"
chmod -R a+rX,a-w "$game_dir" "$e2e_tmp/bin"
GAME="$e2e_tmp/bin/$(basename "$GAME")"

# The replay, headless, from the read-only folder.
status=0
"${as_nobody[@]}" "$e2e_tmp/bin/scrollfire-replay" --dir "$game_dir" --frames 200 --autopilot \
  >"$e2e_tmp/replay.out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "replay in a read-only folder: status $status: $(cat "$e2e_tmp/replay.out")"

# The game, on a private X server, from the read-only folder.
start_x_server
mkdir -m 777 "$e2e_tmp/home"
start_game HOME="$e2e_tmp/home" "${as_nobody[@]}"
wait_for_game_window
hold space 1
game_running || fail "the game ended in a read-only folder: $(cat "$game_stderr")"
end_game_with_escape
expect_status_1 "read-only folder"
[ ! -s "$game_stderr" ] || fail "stderr not empty in a read-only folder: $(cat "$game_stderr")"

# A working directory that was removed after the game was started in it.
gone="$e2e_tmp/gone"
mkdir "$gone"
(cd "$gone" && rmdir "$gone" && exec "$GAME" >"$e2e_tmp/gone.out" 2>"$e2e_tmp/gone.err") && status=0 || status=$?
[ "$status" -eq 1 ] || fail "removed working directory: status $status"
[ "$(cat "$e2e_tmp/gone.err")" = "Cannot open image file (ship_0)!" ] ||
  fail "removed working directory: stderr '$(cat "$e2e_tmp/gone.err")'"

# The replay pointed at a folder that does not exist says the same.
status=0
"$replay" --dir "$e2e_tmp/none" --frames 5 >"$e2e_tmp/none.out" 2>"$e2e_tmp/none.err" || status=$?
[ "$status" -eq 1 ] || fail "replay of a missing folder: status $status"
[ "$(cat "$e2e_tmp/none.err")" = "Cannot open image file (ship_0)!" ] ||
  fail "replay of a missing folder: stderr '$(cat "$e2e_tmp/none.err")'"
# The level tool's check of a folder that does not exist names it.
status=0
"$BUILD_DIR/tools/level/scrollfire-level" check "$e2e_tmp/none" >"$e2e_tmp/level.out" 2>"$e2e_tmp/level.err" || status=$?
[ "$status" -eq 1 ] || fail "level check of a missing folder: status $status"
[ "$(cat "$e2e_tmp/level.err")" = "scrollfire-level: cannot read $e2e_tmp/none" ] ||
  fail "level check of a missing folder: stderr '$(cat "$e2e_tmp/level.err")'"
echo "read-only and missing working directories behave"
