#!/usr/bin/env bash
# Golden traces: each folder of tests/golden/ is a short scripted run over a
# small hand-made level (the shared level files of tests/golden/ with the
# case's own over them), played with the fixture's pictures and sounds. Its
# trace must equal the checked-in one byte for byte. With UPDATE=1 the traces
# are written instead (scripts/update-golden-traces): read the diff before
# committing them.
set -euo pipefail
replay="$BUILD_DIR/scrollfire-replay"
golden="$SOURCE_DIR/tests/golden"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# FILE.txt holds decimal bytes separated by blanks, with # comments.
write_bytes() {
  local b
  for b in $(sed 's/#.*//' "$1"); do
    if ! [[ $b =~ ^[0-9]+$ ]] || [ "$b" -gt 255 ]; then
      echo "$1: '$b' is not a byte" >&2
      return 1
    fi
    printf "\\$(printf '%03o' "$b")"
  done >"$2"
}

failed=0
cases=0
for dir in "$golden"/*/; do
  name=$(basename "$dir")
  game="$work/$name"
  cp -r "$FIXTURE_DIR" "$game"
  # The shared level files, then the case's own over them.
  for source in "$golden"/*.dat.txt "$dir"*.dat.txt; do
    [ -e "$source" ] || continue
    write_bytes "$source" "$game/$(basename "$source" .txt)"
  done
  status=0
  "$replay" --dir "$game" --input "$dir/keys" --trace "$work/$name.trace" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL $name: scrollfire-replay ended with status $status" >&2
    failed=1
  elif [ "${UPDATE:-0}" = 1 ]; then
    cp "$work/$name.trace" "$dir/trace"
    echo "wrote $name/trace ($(wc -l <"$dir/trace") lines)"
  elif ! cmp -s "$dir/trace" "$work/$name.trace"; then
    echo "FAIL $name: the trace differs from tests/golden/$name/trace:" >&2
    diff "$dir/trace" "$work/$name.trace" | head -n 20 >&2 || true
    failed=1
  fi
  cases=$((cases + 1))
done
[ "$cases" -gt 0 ] || { echo "FAIL: no golden cases found in $golden" >&2; exit 1; }
[ "$failed" -eq 0 ] && echo "golden traces: $cases cases ok"
exit "$failed"
