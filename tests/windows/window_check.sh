#!/usr/bin/env bash
# The library's Windows drivers under Wine, with the files the zip ships:
# an 8-bit window showing the four bands that window_check.exe draws, the
# game's icon on it, and a tune played by the library's MIDI synth from the
# patch index and patches beside the program. Run after scripts/build-windows:
#   WINDOWS_DIR=build/windows tests/windows/window_check.sh
source "$(dirname "$0")/lib/wine.bash"
: "${WINDOWS_DIR:?the Windows build folder, build/windows}"
WINDOWS_DIR=$(cd "$WINDOWS_DIR" && pwd)

start_x_server
wine_prefix
wine_capture_sound

program_dir=$e2e_tmp/program
cp -r "$WINDOWS_DIR"/stage/scrollfire-*-windows-x64 "$program_dir"
cp "$WINDOWS_DIR/window_check.exe" "$program_dir/"
wine_start "$program_dir" "$program_dir/window_check.exe" --tune reckday.mid --hold 4
wait_for_game_window

# The library names the window only after showing it.
named_window() { window=$(xdotool search --onlyvisible --name '^window_check$' 2>/dev/null | head -n 1) && [ -n "$window" ]; }
wait_until 10 named_window || fail "no window named window_check: $(xdotool search --onlyvisible --name '' getwindowname %@ 2>&1)"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 640 ] && [ "$HEIGHT" -eq 400 ] || fail "the window is ${WIDTH}x$HEIGHT, not 640x400"

# The bands are 100 rows each; the 6-bit palette shows as 0 or 252 and up.
sleep 1
import -window root "$e2e_tmp/shot.png"
band=0
for expected in 'red' 'green' 'blue' 'white'; do
    y=$((Y + band * 100 + 50))
    for x in $((X + 1)) $((X + 320)) $((X + 638)); do
        colour=$(convert "$e2e_tmp/shot.png" -format '%[fx:int(255*p{'"$x,$y"'}.r)] %[fx:int(255*p{'"$x,$y"'}.g)] %[fx:int(255*p{'"$x,$y"'}.b)]' info:)
        read -r r g b <<<"$colour"
        case $expected in
            red) want="$((r >= 248)) $((g < 8)) $((b < 8))" ;;
            green) want="$((r < 8)) $((g >= 248)) $((b < 8))" ;;
            blue) want="$((r < 8)) $((g < 8)) $((b >= 248))" ;;
            white) want="$((r >= 248)) $((g >= 248)) $((b >= 248))" ;;
        esac
        [ "$want" = "1 1 1" ] || fail "at ($x, $y) the $expected band shows $colour"
    done
    band=$((band + 1))
done

# The icon resource the program carries is its window's: the first picture
# Wine gives the window, pixel for pixel the picture of that size in the .ico.
xprop -id "$window" -notype 32c _NET_WM_ICON | cut -d= -f2 | tr -d ' ' | tr ',' '\n' >"$e2e_tmp/icon.txt"
icon_w=$(sed -n 1p "$e2e_tmp/icon.txt")
icon_h=$(sed -n 2p "$e2e_tmp/icon.txt")
[ -n "$icon_w" ] && [ "$icon_w" -gt 0 ] 2>/dev/null || fail "the window carries no icon"
mkdir "$e2e_tmp/ico"
icotool -x -w "$icon_w" -h "$icon_h" -o "$e2e_tmp/ico" "$WINDOWS_DIR/scrollfire.ico"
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

wait_for_game_end 30
output=$(wine_stdout)
[ "$game_status" -eq 0 ] || fail "window_check ended with status $game_status: $output $(wine_stderr)"
grep -qx 'drawn: yes' <<<"$output" || fail "the bands were not read back: $output"
grep -qx 'midi: DIGMID' <<<"$output" || fail "the MIDI synth was not installed: $output"
peak=$(wine_sound_peak_db)
[ -n "$peak" ] && [ "$peak" != -inf ] && awk -v p="$peak" 'BEGIN { exit !(p > -30) }' ||
    fail "the tune was not heard (peak $peak dB)"
echo "PASS: window, ${icon_w}x$icon_h icon and tune under Wine (peak $peak dB)"
