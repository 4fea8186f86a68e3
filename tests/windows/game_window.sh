#!/usr/bin/env bash
# scrollfire.exe --window under Wine, on an X server with a window manager,
# as a player starts it from the unpacked folder:
# - its window is the game's: 960x600, named scrollfire, with the program's
#   icon, and showing the very frame the Linux replay draws at the frame
#   the game's own trace had reached, enlarged three times;
# - the tune plays on the library's synth with the instruments beside the
#   program;
# - real key presses move the ship and fire it; a tap of P pauses it and
#   another goes on; Escape ends the game with status 1;
# - the recording it makes replays on Linux, and on Windows, to the trace
#   the game wrote while it was played, without a word about other files;
# - started again, its close button ends it with status 1 too.
# The level sends no enemy, so that nothing hides the ship.
source "$(dirname "$0")/lib/wine.bash"
shots_kept="${BUILD_DIR:-$e2e_tmp}/e2e-shots"
mkdir -p "$shots_kept"

wine_prefix
start_x_server 1280x800 24
start_window_manager
unpack_windows_folder "$e2e_tmp/scrollfire"
# Three long waits of the level script: no enemy for the whole test.
printf '\375\377\375\377\375\377' >"$windows_dir/data.dat"
recording=$e2e_tmp/played.keys
trace=$e2e_tmp/played.trace

wine_start "$windows_dir" scrollfire.exe --window --record "$(windows_path "$recording")" \
    --trace "$(windows_path "$trace")"
wait_for_game_window
named() { window=$(xdotool search --onlyvisible --name '^scrollfire$' 2>/dev/null | sed -n 1p) && [ -n "$window" ]; }
wait_until 30 named || fail "no window named scrollfire: $(xdotool search --onlyvisible --name '' getwindowname %@ 2>&1)"
managed() { wmctrl -l 2>/dev/null | grep " scrollfire$" >/dev/null; }
wait_until 30 managed || fail "the window manager does not list the game's window: $(wmctrl -l 2>&1)"
# Where the window's inside is on the screen (xwininfo's absolute corner:
# xdotool's counts the window manager's frame in).
geometry() { xwininfo -id "$window" | awk -v k="$1" '$0 ~ k { print $NF }'; }
X=$(geometry 'Absolute upper-left X') Y=$(geometry 'Absolute upper-left Y')
WIDTH=$(geometry 'Width:') HEIGHT=$(geometry 'Height:')
[ "$WIDTH" -eq 960 ] && [ "$HEIGHT" -eq 600 ] || fail "the window is ${WIDTH}x$HEIGHT, not 960x600"
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 1.5

frames_traced() { grep -c '^frame ' "$trace" || true; }
# The game stopped, its window taken, and the frame its trace has reached
# then: the picture must be one of the replay's of the frames about it.
wine_frame_shown "$trace" "$X" "$Y" 960 600 3 windows_frame
echo "the window shows the Linux replay's $wine_frame (the trace was at frame $wine_traced)"

# The icon resource the program carries is its window's: the first picture
# Wine gives the window, pixel for pixel the picture of that size in the .ico.
xprop -id "$window" -notype 32c _NET_WM_ICON | cut -d= -f2 | tr -d ' ' | tr ',' '\n' >"$e2e_tmp/icon.txt"
icon_w=$(sed -n 1p "$e2e_tmp/icon.txt")
icon_h=$(sed -n 2p "$e2e_tmp/icon.txt")
[ -n "$icon_w" ] && [ "$icon_w" -gt 0 ] 2>/dev/null || fail "the window carries no icon"
mkdir "$e2e_tmp/ico"
icotool -x -w "$icon_w" -h "$icon_h" -o "$e2e_tmp/ico" "$WINDOWS_ICON"
convert "$e2e_tmp"/ico/*.png -depth 8 RGBA:- | od -An -v -tu1 | tr -s ' ' '\n' | sed '/^$/d' >"$e2e_tmp/ico.txt"
differing=$(awk -v n=$((icon_w * icon_h)) '
    NR == FNR { if (FNR > 2 && FNR <= n + 2) shown[FNR - 2] = $1; next }
    { c[(FNR - 1) % 4] = $1 }
    FNR % 4 == 0 {
        i = FNR / 4
        alpha = int(shown[i] / 16777216)
        want = c[3] * 16777216 + c[0] * 65536 + c[1] * 256 + c[2]
        if ((c[3] == 0) ? alpha != 0 : shown[i] != want) ++bad
    }
    END { print bad + 0 }' "$e2e_tmp/icon.txt" "$e2e_tmp/ico.txt")
[ "$differing" -eq 0 ] || fail "the window's ${icon_w}x$icon_h icon differs from the program's in $differing pixels"

# The sound so far is the tune alone: no key has been pressed.
tune_peak=$(wine_sound_peak_db 1.5)
[ -n "$tune_peak" ] && [ "$tune_peak" != -inf ] && awk -v p="$tune_peak" 'BEGIN { exit !(p > -30) }' ||
    fail "the tune was not heard (peak ${tune_peak:-none} dB)"
echo "the tune plays (peak $tune_peak dB), and the window carries the ${icon_w}x$icon_h icon"

# ship_at: where the ship is on the window, in game pixels.
ship_at() { wine_ship_at "960x600+$X+$Y" 3; }
xdotool mousemove $((X + 480)) $((Y + 300)) click 1
sleep 0.5
start=$(ship_at)
[ -n "$start" ] || fail "the ship is nowhere on the window"
# Under load Wine may take the click's focus late: the first holds may reach
# no window, and Left is held again, three times at most.
for attempt in 1 2 3; do
    hold Left 1
    moved=$(ship_at)
    [ -n "$moved" ] || fail "after Left, the ship is nowhere on the window"
    [ "${moved% *}" -lt "${start% *}" ] && break
done
[ "${moved% *}" -lt "${start% *}" ] || fail "Left held three times: the ship went from $start to $moved"
hold Up 0.5
# The space bar held: a shot clear of the ship within a few seconds (under
# load the first may still be at the ship's nose when the screen is taken).
fired=$e2e_tmp/fired.ppm
shot_on_window() {
    import -window root -depth 8 "$fired"
    convert "$fired" -crop "960x600+$X+$Y" +repage "$fired"
    "$SCREEN_CHECK" find "$fired" "$windows_dir/bullet_0.bmp" "$windows_dir/ship_2.bmp" 0 0 3 >/dev/null
}
xdotool keydown space
wait_until 5 shot_on_window || {
    convert "$fired" "$shots_kept/windows_fired.png"
    fail "the space bar held: no shot on the window (screenshot: $shots_kept/windows_fired.png)"
}
xdotool keyup space
echo "the keys move the ship (from $start to $moved) and fire it"

# A tap of P, pressed and let go at once, pauses the game: no frame is made
# while it waits; another tap goes on.
xdotool key p
sleep 0.5
paused_at=$(frames_traced)
sleep 1
[ "$(frames_traced)" -eq "$paused_at" ] || fail "a tap of P did not pause the game"
xdotool key p
sleep 0.5
[ "$(frames_traced)" -gt "$paused_at" ] || fail "a second tap of P did not resume the game"
echo "a tap of P pauses the game and another goes on"

end_game_with_escape
expect_status_1 "Escape"
grep -q . "$trace" || fail "the game wrote no trace"
grep -q ' LEFT' "$recording" && grep -q ' SPACE' "$recording" ||
    fail "the recording holds no Left and no space bar: $(cat "$recording")"

# The recording, on Linux and on Windows, plays the game that was played.
"$BUILD_DIR/scrollfire-replay" --dir "$windows_dir" --input "$recording" --trace "$e2e_tmp/linux.trace" \
    2>"$e2e_tmp/linux.err" || fail "the Linux replay of the recording failed: $(cat "$e2e_tmp/linux.err")"
cmp -s "$trace" "$e2e_tmp/linux.trace" || fail "the Linux replay of the recording differs from the game's trace:
$(diff "$trace" "$e2e_tmp/linux.trace" | head -n 10)"
[ ! -s "$e2e_tmp/linux.err" ] || fail "the Linux replay said: $(cat "$e2e_tmp/linux.err")"
wine_run 60 "$windows_dir" scrollfire-replay.exe --input "$(windows_path "$recording")" \
    --trace "$(windows_path "$e2e_tmp/windows.trace")"
[ "$game_status" -eq 0 ] || fail "scrollfire-replay.exe of the recording: status $game_status: $(wine_stderr)"
cmp -s "$trace" "$e2e_tmp/windows.trace" || fail "scrollfire-replay.exe of the recording differs from the game's trace"
[ -z "$(wine_stderr)" ] || fail "scrollfire-replay.exe said: $(wine_stderr)"
echo "the recording replays on Linux and Windows to the game's own trace ($(frames_traced) frames)"

# The close button.
wine_start "$windows_dir" scrollfire.exe --window
wait_for_game_window
wait_until 30 managed || fail "the window manager does not list the second game's window: $(wmctrl -l 2>&1)"
sleep 1
wmctrl -c scrollfire
wait_for_game_end 20
expect_status_1 "the close button"
echo "PASS: the game's window, its keys, Escape and the close button under Wine"
