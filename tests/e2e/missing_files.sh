#!/usr/bin/env bash
# Start-up with one file missing at a time: the game writes the one message
# for that file on stderr and ends with status 1.
source "$(dirname "$0")/lib/e2e.bash"

# file removed | message expected on stderr
cases=(
    "ship_0.bmp|Cannot open image file (ship_0)!"
    "ship_1.bmp|Cannot open image file (ship_1)!"
    "ship_2.bmp|Cannot open image file (ship_2)!"
    "bullet_0.bmp|Cannot open image file (bullet_0)!"
    "bullet_1.bmp|Cannot open image file (bullet_1)!"
    "bullet_2.bmp|Cannot open image file (bullet_2)!"
    "bullet_3.bmp|Cannot open image file (bullet_3)!"
    "bullet_4.bmp|Cannot open image file (bullet_4)!"
    "explode0.bmp|Cannot open image file (explode0)!"
    "explode1.bmp|Cannot open image file (explode1)!"
    "explode2.bmp|Cannot open image file (explode2)!"
    "explode3.bmp|Cannot open image file (explode3)!"
    "tile03.bmp|Cannot open image file (tile03)!"
    "back05.bmp|Cannot open image file (back05)!"
    "back_set.dat|Cannot open level data file!"
    "data.dat|Cannot open level data file!"
    "back.dat|Cannon open backround data!"
)

start_x_server
failures=0
for entry in "${cases[@]}"; do
    file=${entry%%|*}
    message=${entry#*|}
    copy_game_files "$FIXTURE_DIR"
    [ -f "$game_dir/$file" ] || fail "the fixture has no $file"
    rm "$game_dir/$file"
    run_game_to_end
    stderr=$(cat "$game_stderr")
    if [ "$stderr" != "$message" ] || [ "$game_status" -ne 1 ]; then
        echo "without $file: status $game_status, stderr '$stderr'; expected 1, '$message'" >&2
        failures=$((failures + 1))
    fi
    rm -rf "$game_dir"
done
[ "$failures" -eq 0 ] || fail "$failures of ${#cases[@]} cases"
echo "all ${#cases[@]} missing files reported"
