#!/usr/bin/env bash
# The screen shows the very frame the game drew: the game is stopped
# (SIGSTOP) a second into play and the X screen taken; it must be, pixel for
# pixel, one of the replay's PNGs of the first frames (or two frames drawn
# one after the other, split at a row), enlarged with point sampling,
# centred, on a border of the palette's darkest colour. On a
# 24-bit and a 16-bit screen the game writes the frame itself at the
# screen's depth. The library's own path (its stretch_blit onto an 8-bit
# screen, then its conversion), which the game takes when it cannot have
# the desktop's depth, is the same game in the pace benchmark's program,
# told to take that path: it must give the very same pixels.
source "$(dirname "$0")/lib/e2e.bash"

library_path="$e2e_tmp/library-path"
printf '#!/bin/sh\nexec "%s" --library\n' "$BUILD_DIR/scrollfire-pace" >"$library_path"
chmod +x "$library_path"

# X screen | depth | how the game runs | the path | scale | left and top of the picture
cases=(
    "1280x800|24|full screen|one pass|4|0|0"
    "1366x768|24|full screen|one pass|3|203|84"
    "1280x800|24|window|one pass|3|0|0"
    "1280x800|16|full screen|one pass|4|0|0"
    "1280x800|24|full screen|library|4|0|0"
    "1280x800|24|window|library|3|0|0"
)

# The replay's picture of each of the first frames, made once.
copy_game_files "$GAME_DIR"
frames="$e2e_tmp/frames"
mkdir -p "$frames"
seq 1 300 | xargs -P 4 -I {} "$BUILD_DIR/scrollfire-replay" --dir "$game_dir" --frames {} --png "$frames/{}.png"
pngs=()
for n in $(seq 1 300); do pngs+=("$frames/$n.png"); done

shots_kept="${BUILD_DIR:-$e2e_tmp}/e2e-shots"
mkdir -p "$shots_kept"
for entry in "${cases[@]}"; do
    IFS='|' read -r size depth mode path scale left top <<<"$entry"
    name="${mode// /_}_${size}x${depth}_${path// /_}"
    start_x_server "$size" "$depth"
    copy_game_files "$GAME_DIR"
    home="$e2e_tmp/home.$name"
    mkdir -p "$home"
    [ "$mode" = window ] && printf '[graphics]\ngfx_card = XWIN\n' >"$home/allegro.cfg"
    program=$GAME
    [ "$path" = library ] && program=$library_path
    GAME=$program start_game HOME="$home"
    wait_for_game_window
    sleep 1
    # The game may be stopped while a frame is on its way to the screen
    # (the library's X driver does not wait for the server to take one
    # frame's image before the next is written into the same memory; its
    # own path converts the picture line by line): the screen checker takes
    # a screen that is one frame above a row and the next below it, each
    # part exact. Anything else is taken again, up to three times.
    shot="$e2e_tmp/$name.ppm"
    found=""
    for attempt in 1 2 3; do
        kill -STOP "$game_pid"
        sleep 0.3
        import -window root -depth 8 "$shot"
        kill -CONT "$game_pid"
        found=$("$SCREEN_CHECK" frame "$shot" "$depth" "$left" "$top" "$scale" "${pngs[@]}") && break
        found=""
        sleep 0.2
    done
    end_game_with_escape
    # (The benchmark's program ends with status 0.)
    [ "$path" = library ] || expect_status_1 "$mode $size x $depth"
    if [ -z "$found" ]; then
        convert "$shot" "$shots_kept/$name.png"
        fail "$mode on $size at depth $depth, $path: the screen is none of the replay's frames (screenshot: $shots_kept/$name.png)"
    fi
    echo "$mode on $size at depth $depth, $path: $found, at scale $scale"
done
