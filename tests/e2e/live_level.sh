#!/usr/bin/env bash
# The designer's loop in a real window: scrollfire-level watch rebuilds the
# level on every save, and `scrollfire --data DIR --live --at 0:12` plays
# it from 0:12, starting again there, the window kept open, each time the
# build writes the level; a save with an error is built into nothing, and
# the game plays on. The window's title names the test ship and the live
# level; without them it is the game's name alone, and a watched recording
# made with the test ship names it too. A P tapped while a live game over
# waits for the next save pauses nothing.
source "$(dirname "$0")/lib/e2e.bash"
tool="$BUILD_DIR/tools/level/scrollfire-level"
watch_pid=""
trap '[ -z "$watch_pid" ] || kill "$watch_pid" 2>/dev/null || true; e2e_cleanup' EXIT

# The window's title, once the game shows its window.
title() { xdotool search --onlyvisible --name '^scrollfire' getwindowname 2>/dev/null | head -n 1; }
has_title() { [ "$(title)" = "$1" ]; }

start_x_server 1280x800
copy_game_files "$GAME_DIR"
level="$e2e_tmp/mylevel"
src="$e2e_tmp/level.lvl"
cat >"$src" <<'LEVEL'
patterns
pattern sea   00000000000000000000
pattern coast 11111111111111111111
fill sea
rows
row sea x15
row sea x300
row coast x2
row sea x300
end
script
wait 2s
tune main
spawn bouncer x=60 dy=2
wait 10s
spawn hoverer x=80 dx=1 dy=1 energy=2
spawn hoverer x=200 dx=-1 dy=1 energy=2
wait 20s
end
LEVEL

"$tool" watch "$src" -o "$level" >"$e2e_tmp/watch.out" 2>"$e2e_tmp/watch.err" &
watch_pid=$!
builds() { grep -c " 3 files, " "$e2e_tmp/watch.out" 2>/dev/null || true; }
wait_until 30 sh -c "[ \"\$(grep -c ' 3 files, ' '$e2e_tmp/watch.out' 2>/dev/null)\" -ge 1 ]" ||
  fail "watch built nothing: $(cat "$e2e_tmp/watch.err")"

start_game -- --window --data "$level" --live --invulnerable --at 0:12
wait_for_game_window
wait_until 10 has_title "scrollfire (invulnerable, live)" || fail "the window's title is '$(title)'"
window=$(xdotool search --onlyvisible --name '^scrollfire' | sed -n 1p)
sleep 1

# Saved as an editor saves: written beside, renamed into place.
restarts() { grep -c "the level changed: it starts again at 0:12.0" "$game_stderr" 2>/dev/null || true; }
save() { sed "$1" "$src" >"$src.new" && mv "$src.new" "$src"; }
before=$(date +%s%N)
save 's/x=80 dx=1/x=120 dx=1/'
wait_until 20 sh -c "[ \"\$(grep -c 'it starts again at 0:12.0' '$game_stderr')\" -ge 1 ]" ||
  fail "the game did not start the level again: $(cat "$game_stderr")"
after=$(date +%s%N)
echo "from the save to the level flown to 0:12 again: $(((after - before) / 1000000)) ms ($(grep 'starts again' "$game_stderr" | tail -n 1))"
game_running || fail "the game ended when the level changed: $(cat "$game_stderr")"
[ "$(xdotool search --onlyvisible --name '^scrollfire' | sed -n 1p)" = "$window" ] || fail "the window was not kept"
# An edit well after the moment: the flight takes every key up to 0:12 from the last.
save '$s/^end$/spawn diver x=100 dy=1\nend/'
wait_until 20 sh -c "[ \"\$(grep -c 'it starts again at 0:12.0' '$game_stderr')\" -ge 2 ]" ||
  fail "the second edit did not start the level again: $(cat "$game_stderr")"
grep 'starts again' "$game_stderr" | tail -n 1 | grep ", 840 of 840 frames taken from the last flight" >/dev/null ||
  fail "an edit after the moment was flown again: $(grep 'starts again' "$game_stderr" | tail -n 1)"

# A save with an error: nothing is written, and the game plays on as it was.
save 's/^wait 20s$/wait soon/'
sleep 2
grep -q "error: the wait must be a number" "$e2e_tmp/watch.err" || fail "watch did not report the error"
[ "$(restarts)" -eq 2 ] || fail "a save with an error started the level again"
game_running || fail "the game ended after a save with an error"
import -window root "$e2e_tmp/shot.png"
colours=$(convert "$e2e_tmp/shot.png" -format '%k' info:)
[ "$colours" -gt 4 ] || fail "the window shows no game after the restarts ($colours colours)"
end_game_with_escape
expect_status_1 "a live game"
kill "$watch_pid"
watch_pid=""

# A live game over shows its last frame until the level changes; a P tapped
# meanwhile pauses nothing, nor the game started again. The ship that stays
# still meets a bouncer at about 0:08 in the game's own level.
picture_hash() { import -window root "$e2e_tmp/hash.png" && convert "$e2e_tmp/hash.png" -format '%#' info:; }
# The same picture five times over 1.6 s, at uneven gaps: the sea's tiles
# repeat, so a scrolling picture may match itself at one gap, never at all.
picture_still() {
    local before gap
    before=$(picture_hash)
    for gap in 0.25 0.35 0.45 0.55; do
        sleep "$gap"
        [ "$(picture_hash)" = "$before" ] || return 1
    done
}
still_level="$e2e_tmp/still"
mkdir -p "$still_level"
cp "$GAME_DIR/data.dat" "$still_level/data.dat"
start_game -- --window --data "$still_level" --live --at 0:01
wait_for_game_window
deadline=$((SECONDS + 30))  # each look takes 1.6 s: wait_until's count of tries is no time limit here
until picture_still; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the ship that stays still was never hit: the picture never stood still"
done
xdotool key p
sleep 0.5
cp "$still_level/data.dat" "$still_level/data.dat.new" && mv "$still_level/data.dat.new" "$still_level/data.dat"
wait_until 20 sh -c "grep 'it starts again at 0:01.0' '$game_stderr' >/dev/null" ||
    fail "the level changed after a live game over, and the game did not start again: $(cat "$game_stderr")"
sleep 0.5
! picture_still || fail "a P tapped while a live game over waited paused the game started again"
end_game_with_escape
expect_status_1 "a live game started again after its game over"

# Without an assist, the title is the game's name.
start_game -- --window
wait_for_game_window
wait_until 10 has_title "scrollfire" || fail "the plain game's title is '$(title)'"
end_game_with_escape

# A recording made with the test ship names it, and so does the window it is watched in.
printf '# assist invulnerable\n300 SPACE\n' >"$e2e_tmp/test-ship.keys"
start_game -- --window --watch "$e2e_tmp/test-ship.keys"
wait_for_game_window
wait_until 10 has_title "scrollfire (invulnerable)" || fail "the watched test ship's title is '$(title)'"
end_game_with_escape
echo "PASS: a live level starts again at its moment on every good save, in the same window; the title names the assists"
