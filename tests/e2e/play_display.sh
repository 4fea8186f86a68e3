#!/usr/bin/env bash
# ./play with a display, in a copy of the tree whose install-deps and build
# only say that they were asked (lib/play_tree.bash): it asks for the game's
# packages and build alone, runs the game in the folder of its files with
# the options given, the files named relative to where ./play was started
# made absolute (--record FILE, --trace=FILE), and ends with the game's
# status.
source "$(dirname "$0")/lib/e2e.bash"
source "$(dirname "$0")/lib/play_tree.bash"
trap 'e2e_cleanup; rm -rf "$work"' EXIT

start_x_server 1280x800
(cd "$work" && exec env HOME="$home" XDG_CONFIG_HOME="$home" PATH="$work/bin:$PATH" \
    "$tree/play" --window --record kept.keys --trace=kept.trace >"$work/out" 2>"$work/err") &
game_pid=$!
game_stderr="$work/err"
wait_for_game_window
sleep 1
end_game_with_escape
expect_status_1 "./play --window"
[ "$(cat "$work/asked")" = "$(printf 'install-deps \nbuild ')" ] || fail "./play asked for: $(cat "$work/asked")"
head -n 1 "$work/kept.keys" | grep '^# scrollfire 1.0 recording' >/dev/null ||
    fail "no recording in the folder ./play was started from: $(ls "$work")"
grep -q . "$work/kept.trace" || fail "no trace in the folder ./play was started from: $(ls "$work")"
[ ! -e "$tree/build/game/kept.keys" ] || fail "the recording went into the game's folder"
echo "./play --window --record kept.keys --trace=kept.trace: played, and both files are where ./play was started"
