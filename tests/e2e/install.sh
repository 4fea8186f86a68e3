#!/usr/bin/env bash
# An install into a private prefix (with a space in its path) holds exactly
# the game's files in their places, and the launcher, started from another
# working directory (and through a link), runs the installed program in the
# installed data folder under an X server; Escape ends it with status 1.
source "$(dirname "$0")/lib/install.bash"

prefix="$install_tmp/a prefix"
install_build "$prefix"
expect_files "$prefix"
for file in $(game_files); do
    cmp -s "$GAME_DIR/$file" "$prefix/share/games/scrollfire/$file" ||
        fail "the installed $file is not the built one"
done
if [ -f "$BUILD_DIR/default.cfg" ]; then
    cmp -s "$BUILD_DIR/default.cfg" "$prefix/lib/games/scrollfire/default.cfg" ||
        fail "the installed default.cfg is not the built one"
fi
for command in "$prefix"/games/*; do
    [ -x "$command" ] || fail "$command is not executable"
done
# The menu entry starts the launcher by its full path, quoted for its space.
desktop="$prefix/share/applications/scrollfire.desktop"
grep -qxF "Exec=\"$prefix/games/scrollfire\"" "$desktop" || fail "the menu entry does not start the launcher: $(grep Exec "$desktop")"
output=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$output" ] || fail "desktop-file-validate: $output"

# Started from elsewhere, once by its path and once through a link.
elsewhere="$install_tmp/elsewhere"
mkdir -p "$elsewhere/bin"
ln -s "$prefix/games/scrollfire" "$elsewhere/bin/scrollfire"
cat >"$install_tmp/play.sh" <<'PLAY'
# In the X server: start the launcher, check what runs where, let it play
# for a while, hold Escape.
launcher=$1 program=$2 data=$3 play_for=${4:-0}
"$launcher" 2>stderr &
pid=$!
root=$(xdotool search --maxdepth 0 --name '' | sed -n 1p)
for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool search --onlyvisible --name '' 2>/dev/null | grep -vx "$root" >/dev/null && break
    sleep 0.05
done
kill -0 "$pid" 2>/dev/null || { echo "the game ended at start-up: $(cat stderr)"; exit 100; }
exe=$(readlink "/proc/$pid/exe") cwd=$(readlink "/proc/$pid/cwd")
[ "$exe" = "$program" ] || { echo "the program running is '$exe', not '$program'"; kill "$pid"; exit 100; }
[ "$cwd" = "$data" ] || { echo "the game runs in '$cwd', not in '$data'"; kill "$pid"; exit 100; }
sleep "$play_for"
xdotool keydown Escape
for _ in $(seq 400); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
xdotool keyup Escape
kill -0 "$pid" 2>/dev/null && { echo "Escape did not end the game"; kill "$pid"; exit 100; }
wait "$pid"
status=$?
[ ! -s stderr ] || { echo "stderr: $(cat stderr)"; exit 100; }
exit "$status"
PLAY
# -noreset: without it xvfb-run failed now and then in its own clean-up
# (status 5) after the game had closed the last connection to the server.
for launcher in "$prefix/games/scrollfire" "$elsewhere/bin/scrollfire"; do
    status=0
    output=$(cd "$elsewhere" && xvfb-run -a -s "-screen 0 1280x800x24 -noreset" bash "$install_tmp/play.sh" \
        "$launcher" "$prefix/lib/games/scrollfire/scrollfire" "$prefix/share/games/scrollfire") || status=$?
    [ "$status" -eq 1 ] || fail "$launcher: status $status, expected 1 ${output:+($output)}"
    echo "$launcher: the game ran in its data folder; Escape, status 1"
done

# The installed program finds the patch index beside it: the opening tune is
# heard. ALSA's file plugin, as the default device of a private HOME, records
# what the game plays; the game fires nothing, so only the tune is heard.
if [ -f "$BUILD_DIR/default.cfg" ]; then
    mkdir "$install_tmp/home"
    cat >"$install_tmp/home/.asoundrc" <<ALSA
pcm.!default { type file; slave.pcm "null"; file "$install_tmp/sound.raw"; format "raw" }
ALSA
    status=0
    output=$(cd "$elsewhere" && HOME="$install_tmp/home" xvfb-run -a -s "-screen 0 1280x800x24 -noreset" \
        bash "$install_tmp/play.sh" "$prefix/games/scrollfire" "$prefix/lib/games/scrollfire/scrollfire" \
        "$prefix/share/games/scrollfire" 3) || status=$?
    [ "$status" -eq 1 ] || fail "the game with sound: status $status, expected 1 ${output:+($output)}"
    [ -s "$install_tmp/sound.raw" ] || fail "the game played nothing into the ALSA file plugin"
    rms=$(sox -t raw -r 44100 -e unsigned -b 16 -c 2 "$install_tmp/sound.raw" -n stat 2>&1 |
        awk '/RMS +amplitude/ { print $3 }')
    awk -v rms="$rms" 'BEGIN { exit !(rms > 0.01) }' || fail "the opening tune is not heard (RMS amplitude $rms)"
    echo "the installed game plays its opening tune (RMS amplitude $rms)"
fi

# The launcher passes the options on, the files and folders named from where
# the command was given (the game itself runs in its data folder).
version=$(cd "$elsewhere" && bin/scrollfire --version) || fail "the launcher's --version failed"
[ "$version" = "scrollfire 1.0" ] || fail "the launcher's --version printed '$version'"
for data in "--data no/such" "--data=no/such"; do
    status=0
    message=$(cd "$elsewhere" && bin/scrollfire $data 2>&1) || status=$?
    [ "$status" -eq 2 ] && [ "$message" = "scrollfire: --data names no folder: '$elsewhere/no/such'; see 'scrollfire --help'" ] ||
        fail "the launcher with $data: status $status, '$message'"
done
for recording in "--watch no/such.rec" "--from=no/such.rec --at 5"; do
    status=0
    message=$(cd "$elsewhere" && bin/scrollfire $recording 2>&1) || status=$?
    [ "$status" -eq 2 ] &&
        [ "$message" = "scrollfire: cannot read the recording $elsewhere/no/such.rec: No such file or directory" ] ||
        fail "the launcher with $recording: status $status, '$message'"
done
status=0
message=$(cd "$elsewhere" && bin/scrollfire --record no/such.rec 2>&1) || status=$?
[ "$status" -eq 2 ] &&
    [ "$message" = "scrollfire: cannot create the recording $elsewhere/no/such.rec: No such file or directory" ] ||
    fail "the launcher with --record: status $status, '$message'"

# The installed replay tool, run from a folder without a level, plays the
# installed content: the same trace as the built tool on the built content.
if have_tool replay; then
    replay="$prefix/games/scrollfire-replay"
    run=(--autopilot --frames 300)
    (cd "$elsewhere" && "$replay" "${run[@]}" --trace run.trace) || fail "$replay ended with status $?"
    [ "$(head -n 1 "$elsewhere/run.trace")" = "music swintro.mid" ] || fail "the trace does not start with the first tune"
    grep -qx "frame 299" "$elsewhere/run.trace" || fail "the trace has no frame 299"
    [ "$(tail -n 1 "$elsewhere/run.trace")" = "end escape" ] || fail "the trace does not end by --frames"
    "$BUILD_DIR/scrollfire-replay" --dir "$GAME_DIR" "${run[@]}" --trace "$install_tmp/built.trace" ||
        fail "the built replay tool failed"
    cmp -s "$elsewhere/run.trace" "$install_tmp/built.trace" ||
        fail "the installed replay of the installed content differs from the built one"
    echo "the installed replay tool records a run of the installed content"

    # In a folder with a level, that folder is the game's, and what it
    # lacks comes from the installed game, as `scrollfire --data` takes it:
    # here one with a tile missing plays as the installed content does.
    cp -r "$prefix/share/games/scrollfire" "$install_tmp/own level"
    rm "$install_tmp/own level/tile03.bmp"
    (cd "$install_tmp/own level" && "$replay" "${run[@]}" --trace "$install_tmp/own.trace") ||
        fail "in a game folder without tile03.bmp: status $?"
    cmp -s "$install_tmp/own.trace" "$install_tmp/built.trace" ||
        fail "a game folder without tile03.bmp does not play with the installed tile"

    # A file in the folder named with --dir wins over the installed one,
    # with the game's message when it is no picture.
    mkdir "$install_tmp/broken"
    : >"$install_tmp/broken/ship_0.bmp"
    status=0
    message=$(cd "$elsewhere" && "$replay" --dir "$install_tmp/broken" --frames 1 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 1 ] && [ "$message" = "Cannot open image file (ship_0)!" ] ||
        fail "with --dir naming a folder with a broken ship_0.bmp: status $status, '$message'"
    echo "the installed replay tool reads a level in the current folder, and --dir wins"
fi

# The installed level tool works on the installed level from anywhere.
if have_tool level; then
    level="$prefix/games/scrollfire-level"
    (cd "$elsewhere" && "$level" dump "$prefix/share/games/scrollfire" -o level.txt &&
        "$level" build level.txt -o rebuilt 2>/dev/null) || fail "the installed level tool failed"
    for file in data.dat back_set.dat back.dat; do
        cmp -s "$elsewhere/rebuilt/$file" "$prefix/share/games/scrollfire/$file" ||
            fail "the installed level tool's dump and build do not give back $file"
    done
    echo "the installed level tool dumps and rebuilds the installed level"
fi
