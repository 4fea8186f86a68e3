#!/usr/bin/env bash
# ./play without a display, in a copy of the tree whose install-deps and
# build only say that they were asked (lib/play_tree.bash):
# it asks for the game's packages and build alone (--web for the browser
# build); the game answers --help, --version and mistaken options as it does
# with a display; options that need a display are refused with status 2,
# leaving the files they name as they were; with no option the autopilot's
# demo is a GIF of 30 seconds that a web browser opens.
set -euo pipefail
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
source "$(dirname "$0")/lib/play_tree.bash"
trap 'rm -rf "$work"' EXIT

# play WORD...: ./play run from $work with no display; sets status, out, err.
play() {
    : >"$work/asked"
    status=0
    (cd "$work" && env -u DISPLAY HOME="$home" XDG_CONFIG_HOME="$home" PATH="$work/bin:$PATH" \
        "$tree/play" "$@" >"$work/out" 2>"$work/err") || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}
# game WORD...: the game's own answer, with no display; sets game_status, game_out, game_err.
game() {
    game_status=0
    (cd "$tree/build/game" && env -u DISPLAY HOME="$home" XDG_CONFIG_HOME="$home" "$GAME" "$@" \
        >"$work/game_out" 2>"$work/game_err") || game_status=$?
    game_out=$(cat "$work/game_out")
    game_err=$(cat "$work/game_err")
}

# The game's answers, word for word.
for words in "--help" "-h" "--version" "--bogus" "--scale 0" "--window extra" "--record" "--watch $work/none.keys"; do
    # shellcheck disable=SC2086
    play $words
    # shellcheck disable=SC2086
    game $words
    [ "$status" -eq "$game_status" ] && [ "$out" = "$game_out" ] && [ "$err" = "$game_err" ] ||
        fail "./play $words: status $status, out '$out', err '$err'; the game: $game_status, '$game_out', '$game_err'"
    [ "$(cat "$work/asked")" = "$(printf 'install-deps \nbuild ')" ] ||
        fail "./play $words asked for: $(cat "$work/asked")"
    [ ! -e "$tree/build/demo.gif" ] || fail "./play $words made the demo"
    echo "./play $words: status $status, as the game answers"
done
[ "$game_status" -eq 2 ] || fail "the game took a recording that is not there (status $game_status)"

# Options the demo cannot honour: refused, and the files named are left alone.
echo "the player's own" >"$work/kept.keys"
echo "the player's own" >"$work/kept.trace"
refusal="play: there is no display (DISPLAY is not set), so ./play can only record the autopilot's demo, which takes no options"
for words in "--window" "--scale 2" "--record new.keys" "--record=new.keys" "--record kept.keys --force" \
    "--trace kept.trace" "--trace=$work/kept.trace --window"; do
    # shellcheck disable=SC2086
    play $words
    [ "$status" -eq 2 ] && [ -z "$out" ] && [ "$err" = "$refusal" ] ||
        fail "./play $words: status $status, out '$out', err '$err'"
    [ ! -e "$work/new.keys" ] || fail "./play $words made the recording"
    [ "$(cat "$work/kept.keys")" = "the player's own" ] || fail "./play $words changed kept.keys"
    [ "$(cat "$work/kept.trace")" = "the player's own" ] || fail "./play $words changed kept.trace"
    [ ! -e "$tree/build/demo.gif" ] || fail "./play $words made the demo"
    echo "./play $words: refused"
done

# The demo: 30 seconds (2,100 frames) at every fourth frame, small enough
# to open anywhere.
play
demo="$tree/build/demo.gif"
[ "$status" -eq 0 ] || fail "the demo ended with status $status: $err"
[ "$out" = "play: there is no display, so the autopilot played the first 30 seconds of the game into $demo; open it in a web browser" ] ||
    fail "the demo's message: '$out'"
[ -z "$err" ] || fail "the demo wrote on stderr: $err"
frames=$(identify "$demo" | wc -l)
[ "$frames" -eq 525 ] || fail "the demo holds $frames frames, not 525"
size=$(stat -c %s "$demo")
[ "$size" -lt 2000000 ] || fail "the demo takes $size bytes"
echo "./play: the demo, $frames frames in $size bytes"

# --web: the browser build's packages and build, and its server.
play --web
[ "$status" -eq 0 ] || fail "./play --web ended with status $status: $err"
[ "$(cat "$work/asked")" = "$(printf 'install-deps --web\nbuild --web\nnode tools/web/serve.mjs build/web 8070')" ] ||
    fail "./play --web asked for: $(cat "$work/asked")"
echo "./play --web: the browser build's packages, build and server"
