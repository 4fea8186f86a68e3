#!/usr/bin/env bash
# The picture fills the screen: on a full screen and in a window the
# 320x200 frame is drawn at the largest whole scale that fits, centred on
# black, with square sharp pixels in the game's palette. LEFT held for 3 s
# brings the ship to the left edge, where it is found at that scale.
source "$(dirname "$0")/lib/e2e.bash"

# X screen | how the game runs | scale | left and top of the picture
cases=(
    "1280x800|full screen|4|0|0"
    "1366x768|full screen|3|203|84"
    "1280x800|window|3|0|0"
)

shots_kept="${BUILD_DIR:-$e2e_tmp}/e2e-shots"
mkdir -p "$shots_kept"
for entry in "${cases[@]}"; do
    IFS='|' read -r size mode scale left top <<<"$entry"
    name="${mode// /_}_$size"
    start_x_server "$size"
    copy_game_files "$GAME_DIR"
    home="$e2e_tmp/home.$name"
    mkdir -p "$home"
    # The library's configuration chooses the window, as a player's would.
    [ "$mode" = window ] && printf '[graphics]\ngfx_card = XWIN\n' >"$home/allegro.cfg"
    start_game HOME="$home"
    wait_for_game_window
    hold Left 3
    shot="$e2e_tmp/$name.ppm"
    import -window root -depth 8 "$shot"
    end_game_with_escape
    expect_status_1 "$mode $size"

    if ! "$SCREEN_CHECK" picture "$shot" "$game_dir/ship_2.bmp" "$left" "$top" "$scale"; then
        convert "$shot" "$shots_kept/$name.png"
        fail "$mode on $size: the picture is not the frame at scale $scale (screenshot: $shots_kept/$name.png)"
    fi
    found=$("$SCREEN_CHECK" find "$shot" "$game_dir/ship_0.bmp" "$game_dir/ship_2.bmp" "$left" "$top" "$scale" || true)
    if ! grep -qx "0 140" <<<"$found"; then
        convert "$shot" "$shots_kept/$name.png"
        fail "$mode on $size: ship not at (0, 140) at scale $scale; found at: ${found:-nowhere} (screenshot: $shots_kept/$name.png)"
    fi
    echo "$mode on $size: scale $scale, ship at the left edge"
done
