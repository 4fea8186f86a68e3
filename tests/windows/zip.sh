#!/usr/bin/env bash
# The zip a Windows player downloads, unpacked as they would, into a folder
# whose name is not ASCII: it holds one folder with the three programs, the
# game's files, the MIDI synth's instruments, the licences and README.txt
# as Windows text, and no DLL; each program needs only DLLs that Windows
# has. Run as it is from there, the game shows its window and plays its
# tune (the synth finds its instruments beside the program whatever the
# folder is called), and Escape ends it with status 1; the level tool
# checks the level the folder holds and draws the map of its first ten
# seconds as the Linux tool does.
source "$(dirname "$0")/lib/wine.bash"

wine_prefix
start_x_server 1280x800 24
downloads="$e2e_tmp/Jürgen's Downloads ǅ"
mkdir -p "$downloads"
(cd "$downloads" && unzip -q "$WINDOWS_ZIP") || fail "the zip does not unpack"
top=$(ls "$downloads")
[ "$(wc -l <<<"$top")" -eq 1 ] && [ "$top" = "$(basename "$WINDOWS_ZIP" .zip)" ] ||
    fail "the zip holds more than its folder, or another: $top"
folder=$downloads/$top

expected=$( (ls "$GAME_DIR" | grep -vx stamp; printf '%s\n' scrollfire.exe scrollfire-replay.exe scrollfire-level.exe \
    LICENSE LICENSE.content README.txt default.cfg freepats) | LC_ALL=C sort)
[ "$(ls "$folder" | LC_ALL=C sort)" = "$expected" ] ||
    fail "the folder's files differ from those expected: $(diff <(echo "$expected") <(ls "$folder" | LC_ALL=C sort))"
! find "$folder" -iname '*.dll' | grep . >/dev/null || fail "the folder holds DLLs: $(find "$folder" -iname '*.dll')"
for text in LICENSE LICENSE.content README.txt default.cfg; do
    lines=$(wc -l <"$folder/$text")
    [ "$(grep -c $'\r$' "$folder/$text")" -eq "$lines" ] || fail "$text is not Windows text (CR LF)"
done
while read -r _ patch _; do
    [ -f "$folder/$patch" ] || fail "default.cfg names $patch, which the folder does not hold"
done < <(tr -d '\r' <"$folder/default.cfg" | grep -v '^#' | grep '\.pat$')
for program in scrollfire scrollfire-replay scrollfire-level; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$folder/$program.exe" | awk '/DLL Name:/ { print $3 }'); do
        find "$WINEPREFIX/drive_c/windows/system32" -maxdepth 1 -iname "$dll" | grep . >/dev/null ||
            fail "$program.exe needs $dll, which is not one of Windows' own"
    done
done
echo "the zip holds its one folder: $(ls "$folder" | wc -l) entries, no DLL, Windows text"

wine_start "$folder" scrollfire.exe --window
wait_for_game_window
named() { xdotool search --onlyvisible --name '^scrollfire$' >/dev/null 2>&1; }
wait_until 30 named || fail "no window named scrollfire"
sleep 2
end_game_with_escape
expect_status_1 "the unpacked game"
[ -z "$(wine_stderr)" ] || fail "the unpacked game said: $(wine_stderr)"
peak=$(wine_sound_peak_db)
[ -n "$peak" ] && [ "$peak" != -inf ] && awk -v p="$peak" 'BEGIN { exit !(p > -30) }' ||
    fail "the unpacked game's tune was not heard (peak ${peak:-none} dB)"
echo "the unpacked game plays, and its tune is heard (peak $peak dB)"

# The level tool on folders named with letters outside the code page: the
# check, and a dump built again into a new folder.
wine_run 60 "$folder" scrollfire-level.exe check "$(windows_path "$folder")"
[ "$game_status" -eq 0 ] || fail "scrollfire-level.exe check: status $game_status: $(wine_stderr)"
wine_run 60 "$folder" scrollfire-level.exe dump . -o "$(windows_path "$downloads/niveau é.txt")"
[ "$game_status" -eq 0 ] || fail "scrollfire-level.exe dump: status $game_status: $(wine_stderr)"
wine_run 60 "$folder" scrollfire-level.exe build "$(windows_path "$downloads/niveau é.txt")" \
    -o "$(windows_path "$downloads/niveau ǅ")"
[ "$game_status" -eq 0 ] || fail "scrollfire-level.exe build: status $game_status: $(wine_stderr)"
for file in data.dat back_set.dat back.dat; do
    cmp -s "$downloads/niveau ǅ/$file" "$GAME_DIR/$file" || fail "the dump built again on Windows differs in $file"
done
wine_run 120 "$folder" scrollfire-level.exe map . --to 10 -o "$(windows_path "$e2e_tmp/map.png")"
[ "$game_status" -eq 0 ] || fail "scrollfire-level.exe map: status $game_status: $(wine_stderr)"
"$BUILD_DIR/tools/level/scrollfire-level" map "$GAME_DIR" --to 10 -o "$e2e_tmp/linux-map.png" ||
    fail "the Linux level tool's map failed"
cmp -s "$e2e_tmp/map.png" "$e2e_tmp/linux-map.png" || fail "scrollfire-level.exe's map differs from the Linux tool's"
echo "PASS: the zip unpacks into a folder that runs as it is"
