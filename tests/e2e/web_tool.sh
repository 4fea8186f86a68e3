#!/usr/bin/env bash
# scrollfire-web loop-tune given something other than a regular file as its
# tune or its rendering: a folder aborted it (an uncaught std::ios_base
# failure), /dev/zero was read until memory ran out, a FIFO held it for ever.
# Each gives one line naming the file and status 1, at once, and writes
# nothing. Needs no display.
set -euo pipefail
web="$BUILD_DIR/scrollfire-web"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/folder"
mkfifo "$work/fifo"
head -c $((2 << 20)) /dev/zero >"$work/huge.mid"
tune="$GAME_DIR/swintro.mid"

# refused MESSAGE MIDI RENDERED: status 1 and that one line within seconds,
# memory held to 1 GB, and no output file.
refused() {
  local message=$1 midi=$2 rendered=$3 status=0
  (ulimit -v 1000000 && exec timeout 10 "$web" loop-tune "$midi" "$rendered" "$work/out.wav") \
    >"$work/stdout" 2>"$work/stderr" || status=$?
  [ "$status" -eq 1 ] || fail "loop-tune $midi $rendered gave status $status, not 1: $(cat "$work/stderr")"
  [ "$(cat "$work/stderr")" = "scrollfire-web: $message" ] ||
    fail "loop-tune $midi $rendered wrote '$(cat "$work/stderr")', not 'scrollfire-web: $message'"
  [ ! -s "$work/stdout" ] || fail "loop-tune $midi $rendered wrote to its standard output"
  [ ! -e "$work/out.wav" ] || fail "loop-tune $midi $rendered still wrote its output"
}

for odd in "$work/folder" "$work/fifo" /dev/zero /dev/null; do
  refused "cannot read $odd: not a regular file" "$odd" "$work/none.wav"
  refused "cannot read $odd: not a regular file" "$tune" "$odd"
done
refused "cannot read $work/none.mid: No such file or directory" "$work/none.mid" "$work/none.wav"
refused "cannot read $work/none.wav: No such file or directory" "$tune" "$work/none.wav"
refused "cannot read $work/huge.mid: larger than 1 MiB" "$work/huge.mid" "$work/none.wav"
echo "loop-tune: a folder, FIFO or device as its input is refused in one line"
