#!/usr/bin/env bash
# Writes that fail in the tools: an output on /dev/full, a closed standard
# output, a file size limit, a full file system (a small tmpfs where one can
# be mounted). Each program names the file it could not write, ends with
# status 2, and leaves the file as it was before (or none): never a part of
# one, and no temporary file beside it. Needs no display.
set -euo pipefail
level="$BUILD_DIR/tools/level/scrollfire-level"
replay="$BUILD_DIR/scrollfire-replay"
work=$(mktemp -d)
small="$work/small"
mkdir "$small"
mounted=0
cleanup() {
    [ "$mounted" = 1 ] && umount "$small" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A level with findings, so that check writes something: a speed of 0 (an
# error) and 200 codes that do nothing (warnings), so that dump and check
# write more than 1 KiB. At speed 0 each row of the background lasts 256
# frames, so the stream is two rows and its end: the tools play the level
# through, and the game's own stream would keep them at it for many minutes.
mkdir "$work/bad"
cp "$GAME_DIR"/back_set.dat "$work/bad/"
{ head -c 15 "$GAME_DIR/back.dat" && printf '\001\002\377'; } >"$work/bad/back.dat"
{ printf '\371\000' && for _ in $(seq 100); do printf '\001\002'; done; } >"$work/bad/data.dat"

# expect NAME MESSAGE_PART COMMAND...: status 2 and the message on stderr.
expect() {
    local name=$1 part=$2
    shift 2
    local status=0
    "$@" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "$name: status $status, expected 2 (stderr: $(cat "$work/err"))"
    grep -qF -- "$part" "$work/err" || fail "$name: stderr '$(cat "$work/err")' does not name $part"
}

# The outputs that are devices or the standard output.
expect "level dump -o /dev/full" "cannot write /dev/full" "$level" dump "$work/bad" -o /dev/full
expect "level dump to a full stdout" "standard output" sh -c '"$0" dump "$1" >/dev/full' "$level" "$work/bad"
expect "level timeline to a full stdout" "standard output" sh -c '"$0" timeline "$1" >/dev/full' "$level" "$work/bad"
expect "level check to a full stdout" "standard output" sh -c '"$0" check "$1" >/dev/full' "$level" "$work/bad"
expect "level check to a closed stdout" "standard output" sh -c '"$0" check "$1" >&-' "$level" "$work/bad"
expect "replay trace on /dev/full" "cannot write /dev/full" "$replay" --dir "$GAME_DIR" --frames 50 --trace /dev/full
expect "replay trace to a full stdout" "standard output" sh -c '"$0" --dir "$1" --frames 50 --trace - >/dev/full' "$replay" "$GAME_DIR"
expect "replay GIF on /dev/full" "cannot write /dev/full" "$replay" --dir "$GAME_DIR" --frames 50 --gif /dev/full
expect "replay PNG on /dev/full" "cannot write /dev/full" "$replay" --dir "$GAME_DIR" --frames 50 --png /dev/full

# Files that do not fit: in a full tmpfs where one can be mounted, else
# under a file size limit. The old files stay as they were.
if mount -t tmpfs -o size=32k tmpfs "$small" 2>/dev/null; then
    mounted=1
    limit=unlimited
    way="a 32 KiB tmpfs"
else
    limit=1
    way="a file size limit of 1 KiB"
fi
limited() { (ulimit -f "$limit"; "$@"); }

# old NAME...: files in $small holding "old", to be left alone.
old() { for f in "$@"; do echo old >"$small/$f"; done; }
unchanged() {
    for f in "$@"; do
        [ "$(cat "$small/$f")" = old ] || fail "$f was replaced by a failed write ($way)"
    done
    local left
    left=$(ls "$small" | grep -c '\.......$' || true)  # NAME.XXXXXX
    [ "$left" -eq 0 ] || fail "temporary files left behind ($way): $(ls "$small")"
}

mkdir -p "$small/level"
for f in data.dat back.dat back_set.dat; do echo old >"$small/level/$f"; done
old dump.lvl trace.txt frames.gif frame.png
# Whatever room is left is taken (data.dat alone is larger than 1 KiB).
[ "$mounted" = 1 ] && { cat /dev/zero >"$small/filler" 2>/dev/null || true; }
limited "$level" build "$SOURCE_DIR"/content/level/{patterns,rows,script}.lvl -o "$small/level" 2>"$work/err" && status=0 || status=$?
[ "$status" -eq 2 ] || fail "level build into $way: status $status ($(cat "$work/err"))"
grep -q "cannot write $small/level/" "$work/err" || fail "level build into $way: $(cat "$work/err")"
for f in data.dat back.dat back_set.dat; do
    [ "$(cat "$small/level/$f")" = old ] || fail "level build into $way replaced $f"
done
[ "$(ls "$small/level" | wc -l)" -eq 3 ] || fail "level build left temporary files: $(ls "$small/level")"

expect "level dump -o into $way" "cannot write $small/dump.lvl" limited "$level" dump "$work/bad" -o "$small/dump.lvl"
expect "replay trace into $way" "cannot write $small/trace.txt" \
    limited "$replay" --dir "$GAME_DIR" --frames 400 --trace "$small/trace.txt"
expect "replay GIF into $way" "cannot write $small/frames.gif" \
    limited "$replay" --dir "$GAME_DIR" --frames 400 --gif "$small/frames.gif"
expect "replay PNG into $way" "cannot write $small/frame.png" \
    limited "$replay" --dir "$GAME_DIR" --frames 50 --png "$small/frame.png"
rm -f "$small/filler"
unchanged dump.lvl trace.txt frames.gif frame.png
echo "every failed write named its file, ended with status 2 and left the old file ($way)"
