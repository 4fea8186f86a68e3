#!/usr/bin/env bash
# The command lines of the game and both tools answer alike: --help on the
# standard output with status 0, --version likewise, and a bad option or
# value as one line on the standard error that names it and points at
# --help, with status 2. The game reads its command line before it opens
# anything: run without a display, a bad option is still a usage error.
source "$(dirname "$0")/lib/e2e.bash"
level="$BUILD_DIR/tools/level/scrollfire-level"
replay="$BUILD_DIR/scrollfire-replay"
work=$e2e_tmp
unset DISPLAY

# check STATUS STREAM FIRST-LINE COMMAND...: the status, and the first line
# of the one stream written (the other must stay empty).
check() {
  local status=$1 stream=$2 line=$3; shift 3
  local got=0
  "$@" >"$work/stdout" 2>"$work/stderr" || got=$?
  local other=stderr
  [ "$stream" = stdout ] || other=stdout
  [ "$got" -eq "$status" ] || fail "$* gave status $got, not $status: $(cat "$work/stderr")"
  [ ! -s "$work/$other" ] || fail "$* wrote to its $other: $(cat "$work/$other")"
  [ "$(head -n 1 "$work/$stream")" = "$line" ] || fail "$* wrote '$(head -n 1 "$work/$stream")', not '$line'"
  if [ "$status" -eq 2 ]; then
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "$* wrote more than one line: $(cat "$work/stderr")"
  fi
}

for program in "$GAME" "$replay" "$level"; do
  name=$(basename "$program")
  see="; see '$name --help'"
  check 0 stdout "$name 1.0" "$program" --version
  for help in --help -h; do
    "$program" "$help" >"$work/help" 2>"$work/help.err" || fail "$name $help gave status $?"
    [ ! -s "$work/help.err" ] || fail "$name $help wrote to its stderr"
    grep -q "^Usage: $name " "$work/help" || fail "$name $help shows no usage line: $(cat "$work/help")"
    grep -q -- "--version" "$work/help" || fail "$name $help does not list --version"
  done
  check 2 stderr "$name: unknown option '--fast'$see" "$program" --fast
  check 2 stderr "$name: --version takes no value$see" "$program" --version=2
  # A long word is quoted by its first 40 characters, a control byte escaped.
  check 2 stderr "$name: unknown option '--$(printf 'x%.0s' {1..38})'...$see" "$program" "--$(printf 'x%.0s' {1..60})"
  check 2 stderr "$name: unknown option '--\\x1b[2J\\x07'$see" "$program" "--$(printf '\033[2J\a')"
  # "--" ends the options; none of the three takes a word after them.
  check 2 stderr "$name: unexpected argument 'x'$see" "$program" -- x
  check 2 stderr "$name: unexpected argument '--version'$see" "$program" -- --version
  check 2 stderr "$name: unexpected argument '--'$see" "$program" -- --
  # --help and --version that cannot be written: one line, status 2.
  for asked in --help --version; do
    for output in /dev/full closed; do
      got=0
      if [ "$output" = closed ]; then
        "$program" "$asked" >&- 2>"$work/stderr" || got=$?
        reason="Bad file descriptor"
      else
        "$program" "$asked" >"$output" 2>"$work/stderr" || got=$?
        reason="No space left on device"
      fi
      [ "$got" -eq 2 ] || fail "$name $asked into $output gave status $got, not 2"
      [ "$(cat "$work/stderr")" = "$name: cannot write the standard output: $reason" ] ||
        fail "$name $asked into $output wrote '$(cat "$work/stderr")'"
    done
  done
done

# The game's own options.
see="; see 'scrollfire --help'"
check 2 stderr "scrollfire: unexpected argument 'level'$see" "$GAME" level
check 2 stderr "scrollfire: --scale needs a value$see" "$GAME" --window --scale
for bad in 0 2.5 -1 x 65 ""; do
  check 2 stderr "scrollfire: --scale takes a whole number from 1 to 64, not '$bad'$see" "$GAME" --scale "$bad"
  # A bad value is refused even when a good one follows.
  check 2 stderr "scrollfire: --scale takes a whole number from 1 to 64, not '$bad'$see" "$GAME" --scale "$bad" --scale 2
done
check 2 stderr "scrollfire: --data needs a name, not an empty word$see" "$GAME" --data "" --data "$work"
check 2 stderr "scrollfire: --at takes seconds (95), minutes and seconds (1:35) or a frame (6650f), not 'x'$see" \
  "$GAME" --from "$work/none" --at x --at 5
check 2 stderr "scrollfire: --data needs a value$see" "$GAME" --data
check 2 stderr "scrollfire: --data needs a name, not an empty word$see" "$GAME" --data ""
check 2 stderr "scrollfire: --data names no folder: '$work/none'$see" "$GAME" --data "$work/none"
check 2 stderr "scrollfire: --data names no folder: 'no\\x1b[2Jne'$see" "$GAME" --data "no$(printf '\033')[2Jne"
# A folder's name is shown whole, however long: its end may be what is wrong.
long_name="$work/$(printf 'd%.0s' {1..60})/none"
check 2 stderr "scrollfire: --data names no folder: '$long_name'$see" "$GAME" --data "$long_name"
check 2 stderr "scrollfire: --window takes no value$see" "$GAME" --window=yes
# Good options go on to start the game, which here finds no display.
check 1 stderr "scrollfire: cannot open the display; DISPLAY is not set or names no X server that answers" "$GAME" --window --scale 2 --data "$work"
check 1 stderr "scrollfire: cannot open the display; DISPLAY is not set or names no X server that answers" "$GAME" --scale 5 --scale 2 --window --
check 1 stderr "scrollfire: cannot open the display; DISPLAY is not set or names no X server that answers" "$GAME"

# The tools' own.
see="; see 'scrollfire-replay --help'"
check 2 stderr "scrollfire-replay: --dir needs a name, not an empty word$see" "$replay" --dir ""
check 2 stderr "scrollfire-replay: unexpected argument 'keys'$see" "$replay" keys
see="; see 'scrollfire-level --help'"
check 2 stderr "scrollfire-level: a command is needed$see" "$level"
check 2 stderr "scrollfire-level: unknown command 'frob'$see" "$level" frob
check 2 stderr "scrollfire-level: LEVEL is required$see" "$level" check
check 1 stderr "scrollfire-level: cannot read a" "$level" check a b
check 2 stderr "scrollfire-level: -o is required$see" "$level" build a.lvl
check 2 stderr "scrollfire-level: LEVEL needs a name, not an empty word$see" "$level" timeline ""
check 0 stdout "Compile the sources SRC... into the level files in DIR; status 1 on an error, nothing written then" "$level" build --help
# After "--" a command's arguments may start with "-"; what it has no room
# for is named, options and --help included.
check 1 stderr "scrollfire-level: cannot read -d" "$level" check -- -d
check 2 stderr "scrollfire-level: the folder '$work' is a level by itself; LEVEL is one folder or the sources of one$see" "$level" check "$work" -- --help
check 1 stderr "scrollfire-level: cannot read a" "$level" timeline -- a b
check 2 stderr "scrollfire-level: -o is required$see" "$level" build a.lvl -- -o "$work/out"
echo "command lines: ok"
