#!/usr/bin/env bash
# scrollfire-replay.exe under Wine plays every golden key script of
# tests/golden/ to the golden trace byte for byte, and to the same PNG as
# the Linux replay. The files are named as a Windows player names them:
# drive letters and backslashes, and for one case a folder whose name is
# not ASCII; one key script has Windows line ends, as an editor there
# writes them. The traces go to a file, and for one case to the standard
# output, which must hold the same bytes.
source "$(dirname "$0")/lib/wine.bash"
golden=$SOURCE_DIR/tests/golden

# FILE.txt holds decimal bytes separated by blanks, with # comments.
write_bytes() {
    local b
    for b in $(sed 's/#.*//' "$1"); do
        printf "\\$(printf '%03o' "$b")"
    done >"$2"
}

wine_prefix
unpack_windows_folder "$e2e_tmp/scrollfire"
replay=$windows_dir/scrollfire-replay.exe
# The non-ASCII folder: accents, a space, and a letter outside Latin-1.
odd="$e2e_tmp/jeu d'été ǅ"
mkdir -p "$odd"

failed=0
cases=0
for dir in "$golden"/*/; do
    name=$(basename "$dir")
    cases=$((cases + 1))
    work=$e2e_tmp/$name
    [ "$cases" -eq 2 ] && work="$odd/$name"
    mkdir -p "$work"
    cp -r "$FIXTURE_DIR" "$work/game"
    for source in "$golden"/*.dat.txt "$dir"*.dat.txt; do
        [ -e "$source" ] || continue
        write_bytes "$source" "$work/game/$(basename "$source" .txt)"
    done
    keys=$work/keys
    if [ "$cases" -eq 3 ]; then
        sed 's/$/\r/' "$dir/keys" >"$keys"
    else
        cp "$dir/keys" "$keys"
    fi
    "$BUILD_DIR/scrollfire-replay" --dir "$work/game" --input "$dir/keys" --png "$work/linux.png" ||
        fail "$name: the Linux replay failed"
    status=0
    if [ "$cases" -eq 4 ]; then
        # The trace on the standard output, the game's folder relative to
        # the working one, with a backslash.
        (cd "$work" && "$wine_loader" "$replay" --dir ".\\game" --input keys --trace - \
            --png "$(windows_path "$work/windows.png")" >"$work/windows.trace" 2>"$work/err") || status=$?
    else
        (cd "$e2e_tmp" && "$wine_loader" "$replay" --dir "$(windows_path "$work/game")" --input "$(windows_path "$keys")" \
            --trace "$(windows_path "$work/windows.trace")" --png "$(windows_path "$work/windows.png")" \
            >"$work/out" 2>"$work/err") || status=$?
    fi
    if [ "$status" -ne 0 ]; then
        echo "FAIL $name: scrollfire-replay.exe ended with status $status: $(tr -d '\r' <"$work/err")" >&2
        failed=1
    elif ! cmp -s "$dir/trace" "$work/windows.trace"; then
        echo "FAIL $name: the trace differs from tests/golden/$name/trace:" >&2
        diff "$dir/trace" "$work/windows.trace" | head -n 10 >&2 || true
        failed=1
    elif ! cmp -s "$work/linux.png" "$work/windows.png"; then
        echo "FAIL $name: the PNG differs from the Linux replay's" >&2
        failed=1
    fi
done
[ "$cases" -ge 4 ] || fail "only $cases golden cases found in $golden"
[ "$failed" -eq 0 ] || exit 1
echo "PASS: $cases golden traces and PNGs, the same under Wine"
