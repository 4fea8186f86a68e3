#!/usr/bin/env bash
# scrollfire-content: a fault in a picture's source names its file and line
# and gives status 1; a good source becomes an 8-bit BMP with the palette;
# the patch index is converted with 1-based programs and a drum block.
set -euo pipefail
tool="$BUILD_DIR/tools/content/scrollfire-content"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf '0 0 0 0 clear\n1 10 10 10 outline\n2 250 0 0 red\n' >"$work/pal.txt"

# expect MESSAGE SOURCE-TEXT: the tool refuses the source with MESSAGE.
expect() {
  printf '%b' "$2" >"$work/bad.txt"
  local got=0
  "$tool" images "$work/pal.txt" "$work" "$work/sheet.png" "$work/bad.txt" 2>"$work/err" || got=$?
  [ "$got" -eq 1 ] || fail "status $got for a source with: $1"
  [ "$(cat "$work/err")" = "$work/bad.txt:$1" ] || fail "wrote '$(cat "$work/err")', not '$work/bad.txt:$1'"
}
expect '1: expected "size W H"' 'size 2\n'
expect '3: no palette entry named blue' 'size 2 1\n. clear\nb blue\nrows\n..\n'
expect '5: row of 3 pixels, expected 2' 'size 2 2\n# outline\nrows\n##\n###\n'
expect '4: column 2: '"'"'r'"'"' is not in the legend' 'size 2 1\n. clear\nrows\n.r\n'
expect '5: only 1 of 2 rows' '# a comment\nsize 2 2\n. clear\nrows\n..\n'

printf '# a red box\nsize 3 2\n. clear\nr red\n# outline\nrows\n.r#\nr#.\n' >"$work/box.txt"
"$tool" images "$work/pal.txt" "$work" "$work/sheet.png" "$work/box.txt" || fail "a good source was refused"
[ "$(identify -format '%w %h %z' "$work/box.bmp" 2>/dev/null | head -c 6)" = "3 2 8" ] ||
  fail "box.bmp is not a 3x2 8-bit image"
[ -s "$work/sheet.png" ] || fail "no review sheet"

printf 'dir /p\ndrumset 0\n 35\tkick.pat amp=100\nbank 0\n 0\tpiano.pat\n 33 /abs/bass.pat\nbank 1\n 5 other.pat\n' >"$work/t.cfg"
"$tool" patches "$work/t.cfg" "$work/default.cfg"
[ "$(grep -v '^#' "$work/default.cfg")" = "$(printf '1 /p/piano.pat\n34 /abs/bass.pat\n129 begin_multipatch default blank\n35 /p/kick.pat\nend_multipatch')" ] ||
  fail "patch index: $(cat "$work/default.cfg")"
echo "content tool: errors, a good picture and the patch index checked"
