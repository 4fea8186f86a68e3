# The ship seen on the screen, for the key tests: a 1280x800 X server, the
# game's files with a level that sends no enemy (three long waits of the
# level script), and ship_at. Source after e2e.bash; set shots_prefix to
# name the screenshots kept on a failure.
shots_kept="${BUILD_DIR:-$e2e_tmp}/e2e-shots"
mkdir -p "$shots_kept"
start_x_server 1280x800
copy_game_files "$GAME_DIR"
printf '\375\377\375\377\375\377' >"$game_dir/data.dat"

# ship_at X Y WHAT: the screenshot shows the ship at (X, Y) in game pixels
# (the full screen at 4x on 1280x800).
shot_number=0
ship_at() {
    shot_number=$((shot_number + 1))
    local shot="$e2e_tmp/shot$shot_number.ppm" found
    import -window root -depth 8 "$shot"
    found=$("$SCREEN_CHECK" find "$shot" "$game_dir/ship_0.bmp" "$game_dir/ship_2.bmp" 0 0 4 || true)
    if ! grep -qx "$1 $2" <<<"$found"; then
        convert "$shot" "$shots_kept/${shots_prefix}_$shot_number.png"
        fail "$3: the ship is not at ($1, $2) but at ${found:-nowhere} (screenshot: $shots_kept/${shots_prefix}_$shot_number.png)"
    fi
}
