#!/usr/bin/env bash
# scrollfire-level from the command line: the default level in the game
# directory passes the check (one line saying so) and survives a dump and a
# build byte for byte; a bad level makes the check fail with the file and
# byte offset; a bad source makes the build fail with its line, and an
# error of the check makes it fail too, the files it would replace kept;
# watch builds again when a source is saved; the map of a folder with only
# the level files takes the game's pictures. Needs no display.
set -euo pipefail
tool="$BUILD_DIR/tools/level/scrollfire-level"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The default level, as CMake wrote it into the game directory.
"$tool" check "$GAME_DIR" >"$work/check" || fail "check of the default level failed: $(cat "$work/check")"
grep -Eqx "$GAME_DIR: 3 files, 4:[0-9]{2} long, no findings" "$work/check" ||
  fail "the check of the default level does not say in one line that it is clean: $(cat "$work/check")"
"$tool" dump "$GAME_DIR" -o "$work/level.lvl"
"$tool" build "$work/level.lvl" -o "$work/again" 2>"$work/build.err" || fail "the dump does not build: $(cat "$work/build.err")"
for f in data.dat back.dat back_set.dat; do
  cmp "$GAME_DIR/$f" "$work/again/$f" || fail "$f differs after dump and build"
done
# The sources build to the same files too.
"$tool" build "$SOURCE_DIR"/content/level/{patterns,rows,script}.lvl -o "$work/sources"
for f in data.dat back.dat back_set.dat; do
  cmp "$GAME_DIR/$f" "$work/sources/$f" || fail "$f in the game directory is not built from content/level"
done

# A speed of 0 and a tile of 9: status 1, each with file and byte offset.
mkdir "$work/bad"
cp "$GAME_DIR"/back.dat "$work/bad/"
printf '\371\000' >"$work/bad/data.dat"
head -c 340 /dev/zero | tr '\0' '\011' >"$work/bad/back_set.dat"
status=0
"$tool" check "$work/bad" >"$work/bad.out" || status=$?
[ "$status" -eq 1 ] || fail "check of a bad level gave status $status, not 1"
grep -q '^data.dat: byte 1: error: speed 0' "$work/bad.out" || fail "no speed 0 finding: $(cat "$work/bad.out")"
grep -q '^back_set.dat: byte 339: error: tile 9' "$work/bad.out" || fail "no tile finding: $(cat "$work/bad.out")"
# Warnings alone leave the status at 0.
printf '\375\000' >"$work/bad/data.dat"
cp "$GAME_DIR"/back_set.dat "$work/bad/"
"$tool" check "$work/bad" >"$work/warn.out" || fail "warnings alone gave a failing status"
grep -q '^data.dat: byte 1: warning: wait 0' "$work/warn.out" || fail "no wait 0 warning: $(cat "$work/warn.out")"

# A bad source names its file, line and column, and writes nothing.
printf 'script\nwait 2\nspawn dragon x=3\n' >"$work/bad.lvl"
status=0
"$tool" build "$work/bad.lvl" -o "$work/none" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "a bad source gave status $status"
[ "$(head -n 1 "$work/err")" = "$work/bad.lvl:3:7: error: unknown kind 'dragon': expected capsule, bouncer, hoverer, diver, twin_gun, sweeper, weaver, looper, escort, or a kind number 0 to 255" ] || fail "wrong message: $(cat "$work/err")"
[ ! -e "$work/none" ] || fail "a bad source still wrote files"

# An error the check finds stops the build too: status 1, the line that
# wrote the byte, and the files of the last good build kept.
lvl=$work/mine.lvl
printf 'patterns\npattern sea 00000000000000000000\nfill sea\nrows\nrow sea x15\nrow sea x40\nend\nscript\nwait 1s\nspawn bouncer x=60 dy=2\nend\n' >"$lvl"
"$tool" build "$lvl" -o "$work/mine" >"$work/out" 2>"$work/err" || fail "a good source did not build: $(cat "$work/err")"
grep -Eqx "$work/mine: 3 files, 0:0[0-9] long, no findings" "$work/out" || fail "no clean summary: $(cat "$work/out")"
cp -r "$work/mine" "$work/mine.before"
sed -i 's/^wait 1s$/bytes 249 0/' "$lvl"
status=0
"$tool" build "$lvl" -o "$work/mine" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "a build whose check finds an error gave status $status, not 1"
grep -q "^$lvl:9:11: error: speed 0" "$work/err" || fail "the error is not at its source line: $(cat "$work/err")"
grep -q "1 error; nothing written$" "$work/out" || fail "the summary does not say nothing was written: $(cat "$work/out")"
diff -r "$work/mine.before" "$work/mine" || fail "a build with an error changed the files"

# Usage errors give status 2.
status=0
"$tool" frobnicate >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "an unknown command gave status $status"

# The map's times and scale: a bad one is a usage error (status 2, one line,
# nothing written), each value checked as it is given. A time is M:SS or
# seconds, neither part negative; the scale a finite number from 0.25 to 4.
see="; see 'scrollfire-level --help'"
bad_map() {
  local message=$1; shift
  local status=0
  "$tool" map "$GAME_DIR" -o "$work/bad.png" "$@" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 2 ] || fail "map $* gave status $status, not 2: $(cat "$work/err")"
  [ "$(cat "$work/err")" = "scrollfire-level: $message$see" ] || fail "map $* wrote '$(cat "$work/err")'"
  [ ! -e "$work/bad.png" ] || fail "map $* still wrote a map"
}
for time in x 1:-5 -5 -1:30 1:60 1:5x "" " 5" +5 1e2 inf nan 0x10 1: :30 90000; do
  bad_map "--from takes M:SS or a number of seconds, not '$time'" --from "$time"
  bad_map "--to takes M:SS or a number of seconds, not '$time'" --to "$time" --to 2:00
done
bad_map "--from takes M:SS or a number of seconds, not '1:-5'" --from 0:10 --from 1:-5
for scale in nan NaN inf -inf infinity 1e999 0 0.2 4.5 -1 x "" 2x; do
  bad_map "--scale takes a number from 0.25 to 4, not '$scale'" --scale "$scale"
  bad_map "--scale takes a number from 0.25 to 4, not '$scale'" --scale "$scale" --scale 1
done
bad_map "--to '0:30' comes before --from '1:00'" --from 1:00 --to 0:30
# Good ones draw the map.
"$tool" map "$GAME_DIR" -o "$work/part.png" --from 0:05 --to 12.5 --scale 4 --scale 0.25 ||
  fail "a good part of the map was not drawn"
[ -s "$work/part.png" ] || fail "the map of a part is empty"
# The map of a folder with only the three level files: the game's own
# pictures. The whole default level at scale 1 fits 16384 pixels each way.
mkdir "$work/only3"
cp "$GAME_DIR"/{data.dat,back.dat,back_set.dat} "$work/only3/"
"$tool" map "$work/only3" -o "$work/only3.png" --to 0:30 || fail "the map of a folder of level files alone failed"
"$tool" map "$SOURCE_DIR"/content/level/{patterns,rows,script}.lvl -o "$work/sources.png" --to 0:10 ||
  fail "the map of the sources failed"
"$tool" map "$GAME_DIR" -o "$work/whole.png" --scale 0.5 || fail "the map of the default level failed"
read -r width height < <(file "$work/whole.png" | sed -E 's/.* ([0-9]+) x ([0-9]+).*/\1 \2/')
[ "$width" -le 16384 ] && [ "$height" -le 16384 ] || fail "the map is ${width}x$height, past 16384"
# One strip at half scale is 580 pixels wide.
[ "$width" -gt 1160 ] || fail "the map is ${width}x$height: not in columns side by side"

# watch: a save (an editor's: written beside, renamed into place) builds
# again within a second or two; a save with an error keeps the last files.
printf 'patterns\npattern sea 00000000000000000000\nfill sea\nrows\nrow sea x15\nrow sea x40\nend\nscript\nwait 1s\nspawn bouncer x=60 dy=2\nend\n' >"$lvl"
"$tool" watch "$lvl" -o "$work/watched" >"$work/watch.out" 2>"$work/watch.err" &
watch_pid=$!
# Under set -e a command that fails in the trap would be the test's status:
# the watch may have ended already.
trap 'kill $watch_pid 2>/dev/null || true; wait $watch_pid 2>/dev/null || true; rm -rf "$work"' EXIT
builds() { grep -c " 3 files, " "$work/watch.out" 2>/dev/null || true; }
wait_for_builds() {
  local tries=100
  while [ "$(builds)" -lt "$1" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "watch made $(builds) builds, not $1: $(cat "$work/watch.err")"
    sleep 0.1
  done
}
wait_for_builds 1
first=$(cksum <"$work/watched/data.dat")
sed 's/x=60/x=200/' "$lvl" >"$lvl.new" && mv "$lvl.new" "$lvl"
wait_for_builds 2
[ "$(cksum <"$work/watched/data.dat")" != "$first" ] || fail "watch did not write the saved level"
second=$(cksum <"$work/watched/data.dat")
sed -i 's/^wait 1s$/wait soon/' "$lvl"
wait_for_builds 2
sleep 1
grep -q "$lvl:9:6: error: the wait must be a number" "$work/watch.err" || fail "watch did not report the error: $(cat "$work/watch.err")"
[ "$(cksum <"$work/watched/data.dat")" = "$second" ] || fail "a save with an error changed the files"
sed -i 's/^wait soon$/bytes 249 0/' "$lvl"
wait_for_builds 3
grep -q "1 error; nothing written$" "$work/watch.out" || fail "watch wrote a level with an error: $(cat "$work/watch.out")"
kill "$watch_pid"
wait "$watch_pid" 2>/dev/null || true
echo ok
