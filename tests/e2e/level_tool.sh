#!/usr/bin/env bash
# scrollfire-level from the command line: the default level in the game
# directory passes the check and survives a dump and a build byte for byte;
# a bad level makes the check fail with the file and byte offset; a bad
# source makes the build fail with its line. Needs no display.
set -euo pipefail
tool="$BUILD_DIR/tools/level/scrollfire-level"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The default level, as CMake wrote it into the game directory.
"$tool" check "$GAME_DIR" >"$work/check" || fail "check of the default level failed: $(cat "$work/check")"
[ ! -s "$work/check" ] || fail "the default level has findings: $(cat "$work/check")"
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
[ "$(head -n 1 "$work/err")" = "$work/bad.lvl:3:7: unknown kind 'dragon': expected capsule, bouncer, hoverer, diver, twin_gun, sweeper, weaver, looper, escort, or a kind number 0 to 255" ] || fail "wrong message: $(cat "$work/err")"
[ ! -e "$work/none" ] || fail "a bad source still wrote files"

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
echo ok
