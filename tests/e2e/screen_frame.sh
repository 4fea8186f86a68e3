#!/usr/bin/env bash
# The screen shows the very frame the game drew: the game is stopped
# (SIGSTOP) a second into play and the X screen taken; it must be, pixel for
# pixel, one of the replay's PNGs of the first frames (or two frames drawn
# one after the other, split at a row), enlarged with point sampling,
# centred, on a border of the palette's darkest colour. On a 24-bit and a
# 16-bit screen the game keeps the enlarged frame as a ring of rows in
# memory it shares with the server, and writes into it only what changed,
# which a second of play builds on some seventy times. The other paths (the
# picture moved by the server and what still differs put over it; the
# game's own pass over the whole picture, which it takes when the server
# has no shared memory; the library's stretch_blit onto an 8-bit screen,
# then its conversion) are the same game in the pace benchmark's program,
# told to take that path or left to find it: they must give the very same
# pixels, and the program must say it took that path. Then, on the ring and
# on the move, a window is laid over the top of the game's picture: the
# rows below it must still be right; and once the window is gone, the
# whole screen.
source "$(dirname "$0")/lib/e2e.bash"

# The benchmark's program, told to take a path unless "default": ring,
# changes, library, one-pass.
path_program() {
    local program="$e2e_tmp/$1-path" flag=""
    [ "$1" = default ] || flag="--$1"
    printf '#!/bin/sh\nexec "%s" %s\n' "$BUILD_DIR/scrollfire-pace" "$flag" >"$program"
    chmod +x "$program"
    echo "$program"
}

# X screen | depth | the server's shared memory | how the game runs | the
# program (the game, or the benchmark's told a path) | the path it takes |
# scale | left and top of the picture
cases=(
    "1280x800|24|shm|full screen|game|ring|4|0|0"
    "1366x768|24|shm|full screen|game|ring|3|203|84"
    "1280x800|24|shm|window|game|ring|3|0|0"
    "1280x800|16|shm|full screen|game|ring|4|0|0"
    "1366x768|16|shm|full screen|default|ring|3|203|84"
    "1280x800|24|shm|full screen|changes|changes|4|0|0"
    "1280x800|16|shm|full screen|changes|changes|4|0|0"
    "1280x800|24|shm|full screen|one-pass|one pass|4|0|0"
    "1366x768|16|shm|full screen|one-pass|one pass|3|203|84"
    "1280x800|24|none|full screen|default|one pass|4|0|0"
    "1280x800|24|none|window|game||3|0|0"
    "1280x800|24|shm|full screen|library|library|4|0|0"
    "1280x800|24|shm|window|library|library|3|0|0"
)

# The game's files with every black colour of the palette (the sprites'
# clear one, the unused ones) made grey, so that the darkest is not black:
# a border left black is then seen.
copy_game_files "$GAME_DIR"
shown_dir=$game_dir
for ship in "$shown_dir"/ship_*.bmp; do
    palette_at=$((14 + $(od -A n -t u4 -j 14 -N 4 "$ship")))
    entry=0
    od -A n -v -t u1 -w4 -j "$palette_at" -N 1024 "$ship" | while read -r b g r _; do
        [ "$b$g$r" = 000 ] &&
            printf '\120\120\120' | dd of="$ship" bs=1 seek=$((palette_at + 4 * entry)) conv=notrunc status=none
        entry=$((entry + 1))
    done
done

# The replay's picture of each of the first frames, made once.
frames="$e2e_tmp/frames"
mkdir -p "$frames"
seq 1 300 | xargs -P 4 -I {} "$BUILD_DIR/scrollfire-replay" --dir "$game_dir" --frames {} --png "$frames/{}.png"
pngs=()
for n in $(seq 1 300); do pngs+=("$frames/$n.png"); done

shots_kept="${BUILD_DIR:-$e2e_tmp}/e2e-shots"
mkdir -p "$shots_kept"

# shoot_and_match NAME DEPTH LEFT TOP SCALE [CROP_TOP]: the screen taken
# with the game stopped, from row CROP_TOP down (and only the game's window,
# WINDOW_SIZE, when that is set), must be one of the replay's frames; prints
# which. The game may be stopped while a frame is
# on its way to the screen (the library's X driver does not wait for the
# server to take one frame's image before the next is written into the
# same memory; its own path converts the picture line by line): the screen
# checker takes a screen that is one frame above a row and the next below
# it, each part exact. Anything else is taken again, up to three times.
shoot_and_match() {
    local name=$1 depth=$2 left=$3 top=$4 scale=$5 crop=${6:-0}
    local shot="$e2e_tmp/$name.ppm" attempt found=""
    for attempt in 1 2 3; do
        kill -STOP "$game_pid"
        sleep 0.3
        import -window root -depth 8 "$shot"
        kill -CONT "$game_pid"
        if [ "$crop" -gt 0 ] || [ -n "${WINDOW_SIZE:-}" ]; then
            convert "$shot" -crop "${WINDOW_SIZE:-}+0+$crop" +repage "$shot"
        fi
        found=$("$SCREEN_CHECK" frame "$shot" "$depth" "$left" $((top - crop)) "$scale" "${pngs[@]}") && break
        found=""
        sleep 0.2
    done
    if [ -z "$found" ]; then
        convert "$shot" "$shots_kept/$name.png"
        echo "none of the replay's frames (screenshot: $shots_kept/$name.png)"
        return 1
    fi
    echo "$found"
}

for entry in "${cases[@]}"; do
    IFS='|' read -r size depth shm mode program_name path scale left top <<<"$entry"
    name="${mode// /_}_${size}x${depth}_${program_name}_${shm}"
    # A server without shared memory, as one on another machine.
    xvfb_args=()
    [ "$shm" = none ] && xvfb_args=(-extension MIT-SHM)
    E2E_XVFB_ARGS="${xvfb_args[*]}" start_x_server "$size" "$depth"
    copy_game_files "$shown_dir"
    home="$e2e_tmp/home.$name"
    mkdir -p "$home"
    [ "$mode" = window ] && printf '[graphics]\ngfx_card = XWIN\n' >"$home/allegro.cfg"
    program=$GAME
    [ "$program_name" = game ] || program=$(path_program "$program_name")
    GAME=$program start_game HOME="$home"
    wait_for_game_window
    sleep 1
    window_size=""
    [ "$mode" = window ] && window_size=$((320 * scale))x$((200 * scale))
    found=$(WINDOW_SIZE=$window_size shoot_and_match "$name" "$depth" "$left" "$top" "$scale") || found="FAIL $found"
    end_game_with_escape
    # (The benchmark's program ends with status 0, and names its path.)
    if [ "$program_name" = game ]; then
        expect_status_1 "$mode $size x $depth"
    else
        taken=$(sed -n 's/^screen path: *//p' "$game_stdout")
        [ "$taken" = "$path" ] || fail "$mode on $size at depth $depth, $program_name: took the path \"$taken\", not \"$path\""
    fi
    [ "${found#FAIL}" = "$found" ] || fail "$mode on $size at depth $depth ($shm), $program_name: the screen is ${found#FAIL }"
    echo "$mode on $size at depth $depth, shared memory: $shm, $program_name ${path:+($path)}: $found, at scale $scale"
done

# A window over the top quarter of the picture (202 rows with its border),
# for a second, on the ring and on the move: the game goes on sending its
# frames, and on the move the server cannot move down what is under it.
for program_name in game changes; do
    start_x_server 1280x800 24
    copy_game_files "$shown_dir"
    program=$GAME
    [ "$program_name" = game ] || program=$(path_program "$program_name")
    GAME=$program start_game HOME="$e2e_tmp/home.covered"
    wait_for_game_window
    sleep 1
    xmessage -geometry 1280x200+0+0 "a window over the game" &
    cover_pid=$!
    wait_until 10 sh -c 'xdotool search --onlyvisible --class xmessage 2>/dev/null | grep . >/dev/null' ||
        fail "the covering window did not show"
    sleep 1
    found=$(shoot_and_match "covered_$program_name" 24 0 0 4 202) ||
        fail "$program_name, under a window over the game, the rows below it: $found"
    echo "$program_name, under a window over the game, the rows below it: $found"
    kill "$cover_pid"
    wait "$cover_pid" 2>/dev/null || true
    sleep 1
    found=$(shoot_and_match "uncovered_$program_name" 24 0 0 4) || fail "$program_name, once the window over the game is gone: $found"
    echo "$program_name, once the window over the game is gone: $found"
    end_game_with_escape
    if [ "$program_name" = game ]; then expect_status_1 "the covered game"; fi
done
