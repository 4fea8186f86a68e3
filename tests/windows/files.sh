#!/usr/bin/env bash
# scrollfire.exe and the files it reads, under Wine:
# - a picture or the level missing: the Linux message, status 1; a bad
#   option: the Linux message, status 2; --help names the Windows settings
#   file;
# - the player's settings file is %APPDATA%\scrollfire\scrollfire.cfg: its
#   screen and scale are taken, and a line it does not understand gives the
#   Linux warning, naming the file by its Windows name;
# - a damaged allegro.cfg beside the program (the library's reader would
#   spin for ever on it) is ignored with the Linux warning, and the game plays;
# - a recording made by the Linux game plays on scrollfire-replay.exe to the
#   trace the Linux game wrote, without a word about other files.
source "$(dirname "$0")/lib/wine.bash"

wine_prefix
start_x_server 1280x800 24
unpack_windows_folder "$e2e_tmp/scrollfire"

# Start-ups that fail.
for entry in "ship_0.bmp|Cannot open image file (ship_0)!" "data.dat|Cannot open level data file!"; do
    file=${entry%%|*} message=${entry#*|}
    mv "$windows_dir/$file" "$e2e_tmp/$file"
    wine_run 60 "$windows_dir" scrollfire.exe --window
    mv "$e2e_tmp/$file" "$windows_dir/$file"
    [ "$game_status" -eq 1 ] && [ "$(wine_stderr)" = "$message" ] ||
        fail "without $file: status $game_status, stderr '$(wine_stderr)'; expected 1, '$message'"
done
wine_run 60 "$windows_dir" scrollfire.exe --bogus
linux_said=$("$BUILD_DIR/scrollfire" --bogus 2>&1 || true)
[ "$game_status" -eq 2 ] && [ "$(wine_stderr)" = "$linux_said" ] ||
    fail "--bogus: status $game_status, stderr '$(wine_stderr)'; expected 2, '$linux_said'"
echo "a missing picture, a missing level and a bad option: the Linux messages and statuses"
# The help names the settings file where the Windows game looks for it.
wine_run 60 "$windows_dir" scrollfire.exe --help
[ "$game_status" -eq 0 ] && wine_stdout | grep -F '%APPDATA%\scrollfire\scrollfire.cfg' >/dev/null ||
    fail "--help: status $game_status, and it does not name %APPDATA%\\scrollfire\\scrollfire.cfg"

# window_of_size WxH: the game's window shows at that size.
window_of_size() {
    window=$(xdotool search --onlyvisible --name '^scrollfire$' 2>/dev/null | sed -n 1p)
    [ -n "$window" ] && xwininfo -id "$window" | grep "Width: ${1%x*}" >/dev/null &&
        xwininfo -id "$window" | grep "Height: ${1#*x}" >/dev/null
}

# The settings file, with a line the game does not understand.
settings=$wine_user_dir/AppData/Roaming/scrollfire
mkdir -p "$settings"
printf 'screen = window\r\nscale = 2\r\nfire = JUMP\r\n' >"$settings/scrollfire.cfg"
wine_start "$windows_dir" scrollfire.exe
wait_for_game_window
wait_until 30 window_of_size 640x400 || fail "with screen = window and scale = 2 set, no 640x400 window: $(wine_game_now windows_settings)"
end_game_with_escape
expect_status_1 "the settings file"
user=${wine_user_dir##*/}
warning="scrollfire: C:\\users\\$user\\AppData\\Roaming\\scrollfire\\scrollfire.cfg:3: "
[ "$(wine_stderr | wc -l)" -eq 1 ] && [[ $(wine_stderr) == "$warning"* ]] ||
    fail "the settings file's bad line: stderr '$(wine_stderr)', expected one line starting '$warning'"
rm "$settings/scrollfire.cfg"
echo "the settings file in %APPDATA% is read: $(wine_stderr)"

# A damaged library settings file beside the program.
printf '\375\251\200\216\200\265' >"$windows_dir/allegro.cfg"
wine_start "$windows_dir" scrollfire.exe --window
wait_for_game_window
wait_until 30 window_of_size 960x600 || fail "with a damaged allegro.cfg, no 960x600 window: $(wine_game_now windows_allegro_cfg)"
end_game_with_escape
expect_status_1 "a damaged allegro.cfg"
warning="scrollfire: ignoring $(windows_path "$windows_dir/allegro.cfg"): the library cannot read it as settings"
[ "$(wine_stderr)" = "$warning" ] || fail "a damaged allegro.cfg: stderr '$(wine_stderr)', expected '$warning'"
rm "$windows_dir/allegro.cfg"
echo "a damaged allegro.cfg beside the program: $(wine_stderr)"

# A recording made on Linux, played on Windows.
linux_game=$e2e_tmp/linux-game
cp -r "$GAME_DIR" "$linux_game"
rm -f "$linux_game/stamp"
cp "$linux_game/data.dat" "$windows_dir/data.dat"
(cd "$linux_game" && exec "$BUILD_DIR/scrollfire" --window --record "$e2e_tmp/linux.keys" \
    --trace "$e2e_tmp/linux.trace" >"$e2e_tmp/linux.out" 2>"$e2e_tmp/linux.err") &
game_pid=$!
game_stderr=$e2e_tmp/linux.err
wait_for_game_window
sleep 1
hold Right 1
hold space 1
end_game_with_escape
expect_status_1 "the Linux game"
wine_run 60 "$windows_dir" scrollfire-replay.exe --input "$(windows_path "$e2e_tmp/linux.keys")" \
    --trace "$(windows_path "$e2e_tmp/windows.trace")"
[ "$game_status" -eq 0 ] || fail "scrollfire-replay.exe of the Linux recording: status $game_status: $(wine_stderr)"
[ -z "$(wine_stderr)" ] || fail "scrollfire-replay.exe of the Linux recording said: $(wine_stderr)"
cmp -s "$e2e_tmp/linux.trace" "$e2e_tmp/windows.trace" ||
    fail "scrollfire-replay.exe of the Linux recording differs from the Linux game's trace:
$(diff "$e2e_tmp/linux.trace" "$e2e_tmp/windows.trace" | head -n 10)"
echo "PASS: the Windows programs' files: messages, settings, the library's settings, a Linux recording"
