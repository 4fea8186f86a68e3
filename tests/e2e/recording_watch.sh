#!/usr/bin/env bash
# --watch FILE shows the recording in the real window: the keyboard is
# ignored but Escape, the trace is the replay's, and screenshots at two
# moments are the replay's PNGs of those frames, pixel for pixel once the
# screen's 4x picture is brought back to 320x200.
source "$(dirname "$0")/lib/e2e.bash"
source "$(dirname "$0")/lib/recording.bash"

command -v import >/dev/null || { echo "ImageMagick is missing: skipped"; exit 0; }
copy_game_files "$GAME_DIR"
# A level that stops the background: the picture then stays the same while
# no key is held, so a screenshot shows one whole frame even when the screen
# was being brought up to date at the moment it was taken.
bytes 249 0 >"$game_dir/data.dat"
printf '70 -\n40 LEFT\n100 -\n40 UP RIGHT\n100 -\n' >"$e2e_tmp/watch.keys"
still() { [ "$1" -ge 1 ] && { [ "$1" -lt 70 ] || { [ "$1" -gt 110 ] && [ "$1" -lt 210 ]; } || [ "$1" -gt 250 ]; }; }
mkdir -p "$e2e_tmp/home"

start_x_server 1280x800         # full screen at 4x, from (0, 0)
HOME="$e2e_tmp/home" start_game_with --watch "$e2e_tmp/watch.keys" --trace "$e2e_tmp/watch.trace"
wait_for_game_window

# shot NAME: once the game is in a still stretch, it is stopped, the screen
# taken, and the last frame drawn noted.
shot() {
    local frame=0 tries=0
    while :; do
        kill -STOP "$game_pid"
        frame=$(grep '^frame ' "$e2e_tmp/watch.trace" | tail -n 1 | cut -d' ' -f2)
        still "${frame:-0}" && still $((frame - 1)) && [ "$frame" -gt "${2:-0}" ] && break
        kill -CONT "$game_pid"
        tries=$((tries + 1))
        [ "$tries" -lt 200 ] || fail "the watched game never came to a still stretch"
        sleep 0.05
    done
    sleep 0.2
    import -window root -depth 8 "$e2e_tmp/$1.ppm"
    echo "$frame" >"$e2e_tmp/$1.frame"
    kill -CONT "$game_pid"
}
xdotool keydown Left            # ignored
shot first 20
xdotool keyup Left
xdotool keydown Down            # ignored
shot second 150
xdotool keyup Down
wait_for_game_end 20            # the recording's end holds Escape
expect_status_1 "--watch"

"$replay" --dir "$game_dir" --input "$e2e_tmp/watch.keys" --trace "$e2e_tmp/replay.trace"
cmp "$e2e_tmp/watch.trace" "$e2e_tmp/replay.trace" || fail "--watch showed another game than the replay (the keyboard was not ignored?)"

for name in first second; do
    frame=$(cat "$e2e_tmp/$name.frame")
    convert "$e2e_tmp/$name.ppm" -crop 1280x800+0+0 +repage -sample 320x200 "$e2e_tmp/$name.png"
    "$replay" --dir "$game_dir" --input "$e2e_tmp/watch.keys" --frames $((frame + 1)) --png "$e2e_tmp/frame.png"
    # The screen may stretch Allegro's 6-bit colours to 8 bits a step otherwise than the PNG.
    if [ "$(compare -metric AE -fuzz 2% "$e2e_tmp/$name.png" "$e2e_tmp/frame.png" null: 2>&1)" != 0 ]; then
        cp "$e2e_tmp/$name.png" "$BUILD_DIR/e2e-watch-$name.png" 2>/dev/null || true
        fail "the $name screenshot is not frame $frame of the replay (kept in $BUILD_DIR/e2e-watch-$name.png)"
    fi
    echo "$name screenshot: frame $frame of the replay, pixel for pixel"
done
cmp -s "$e2e_tmp/first.png" "$e2e_tmp/second.png" && fail "the two screenshots show the same picture"
echo "--watch: ok"
