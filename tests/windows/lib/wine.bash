# Shared steps of the Windows tests, sourced by each tests/windows/*.sh: the
# end-to-end helpers (a private X server, waiting, the end of a program
# awaited), a private Wine prefix, the unpacked Windows folder, and a
# Windows program run there under Wine's 64-bit loader.
#
# The environment names the build: WINDOWS_STAGE (the folder the zip
# holds, build/windows/stage/scrollfire-VERSION-windows-x64), WINDOWS_ZIP,
# and for the Linux side BUILD_DIR, SOURCE_DIR, FIXTURE_DIR, SCREEN_CHECK.
# With WINE_PREFIX_TEMPLATE set to a folder that need not exist yet, the
# first test of a run makes the prefix there (about 14 s) and every test
# works on a copy of it (well under a second); without it, each test makes
# its own. ctest makes it in the test windows.prefix and removes it after
# the run (tests/windows/CMakeLists.txt).
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/lib/e2e.bash"

wine_loader=/usr/lib/wine/wine64
wine_server=/usr/lib/wine/wineserver

# No debug channels; no offer to install Mono or Gecko (nothing here uses
# .NET or the HTML engine); no menu entries or file associations written
# (winemenubuilder); and a home folder of the test's own, where Wine would
# link the prefix's Desktop and Documents and where ALSA reads its settings.
export WINEDEBUG=-all
export WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export HOME=$e2e_tmp/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$HOME"

# What Wine plays goes to $wine_sound (a WAV file) through ALSA's file
# plugin, as the Linux tests capture the game's own sound; with a device
# to play on, ALSA also says nothing on the program's standard error.
wine_sound=$e2e_tmp/sound.wav
printf 'pcm.!default { type file; slave.pcm "null"; file "%s"; format "wav" }\n' "$wine_sound" >"$HOME/.asoundrc"

# The program first, quietly; then whatever else runs on its prefix.
wine_cleanup_game() {
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
        game_pid=""
    fi
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        "$wine_server" -k 2>/dev/null || true
    fi
}
wine_cleanup() {
    wine_cleanup_game
    e2e_cleanup
}
trap wine_cleanup EXIT

# wine_make_prefix DIR: a new prefix, made without a display (it needs
# none, and starts faster without). The folders that Wine links to the home
# folder (Desktop, Documents, ...) become folders of the prefix's own. The
# prefix is complete only when its server has ended: the services started
# at the first start go on writing the registry for a few seconds.
wine_make_prefix() {
    local dir=$1 started=$SECONDS
    mkdir -p "$(dirname "$dir")"
    if ! WINEPREFIX=$dir DISPLAY='' "$wine_loader" wineboot --init >"$e2e_tmp/wineboot.log" 2>&1; then
        fail "wineboot could not make a prefix: $(cat "$e2e_tmp/wineboot.log")"
    fi
    WINEPREFIX=$dir "$wine_server" -w
    [ -f "$dir/system.reg" ] || fail "wineboot left no registry in $dir"
    local link
    for link in "$dir"/drive_c/users/*/*; do
        if [ -L "$link" ]; then
            rm "$link"
            mkdir "$link"
        fi
    done
    echo "Made a Wine prefix in $((SECONDS - started)) s" >&2
}

# wine_make_template: the run's prefix in WINE_PREFIX_TEMPLATE, unless it
# is there already; tests that start meanwhile wait for it.
wine_make_template() {
    mkdir -p "$(dirname "$WINE_PREFIX_TEMPLATE")"
    (
        flock 9
        [ -f "$WINE_PREFIX_TEMPLATE/.complete" ] && exit 0
        rm -rf "$WINE_PREFIX_TEMPLATE"
        wine_make_prefix "$WINE_PREFIX_TEMPLATE"
        touch "$WINE_PREFIX_TEMPLATE/.complete"
    ) 9>"$WINE_PREFIX_TEMPLATE.lock" || fail "no Wine prefix could be made"
}

# wine_copy_prefix FROM TO: a copy to work on. Wine replaces the program
# files of system32 only when it updates a prefix, never in place, so they
# are shared as hard links; everything else (the registry, the users'
# folders) is copied.
wine_copy_prefix() {
    local from=$1 to=$2 shared=drive_c/windows/system32
    mkdir -p "$to"
    tar -C "$from" --exclude="./$shared" -cf - . | tar -C "$to" -xf -
    cp -al "$from/$shared" "$to/$shared"
}

# Sets WINEPREFIX to the test's own prefix, and wine_user_dir to the
# Windows user's folder in it (C:\users\NAME).
wine_prefix() {
    export WINEPREFIX=$e2e_tmp/prefix
    if [ -z "${WINE_PREFIX_TEMPLATE:-}" ]; then
        wine_make_prefix "$WINEPREFIX"
    else
        wine_make_template
        wine_copy_prefix "$WINE_PREFIX_TEMPLATE" "$WINEPREFIX"
        rm -f "$WINEPREFIX/.complete"
    fi
    wine_user_dir=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | sed -n 1p)
    [ -n "$wine_user_dir" ] || fail "the prefix has no user folder"
}

# unpack_windows_folder DIR: the Windows folder as the zip holds it, in
# DIR, to be changed at will (its patches, which no test changes, are
# hard links); sets windows_dir.
unpack_windows_folder() {
    windows_dir=$1
    mkdir -p "$windows_dir"
    local entry
    for entry in "$WINDOWS_STAGE"/*; do
        if [ "${entry##*/}" = freepats ]; then
            cp -al "$entry" "$windows_dir/"
        else
            cp -r "$entry" "$windows_dir/"
        fi
    done
}

# windows_path PATH: the Windows name of a Unix path, as Wine's drive Z:
# (the root folder) gives it, with backslashes.
windows_path() {
    local path
    path=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    printf 'Z:%s' "${path//\//\\}"
}

# wine_start DIR PROGRAM.exe [ARG...]: the Windows program in the background,
# in DIR (its working directory), as the e2e helpers know a game: game_pid,
# $game_stdout and $game_stderr; wait_for_game_window and wait_for_game_end
# then work on it, and game_status is its exit status.
wine_start() {
    local dir=$1
    shift
    game_stdout="$e2e_tmp/stdout"
    game_stderr="$e2e_tmp/stderr"
    (cd "$dir" && exec "$wine_loader" "$@" >"$game_stdout" 2>"$game_stderr") &
    game_pid=$!
}

# The program's output as Unix text: a Windows program ends its lines with
# CR LF. Wine's own ALSA driver may say on the program's standard error that
# it found no MIDI sequencer (/dev/snd/seq), as the library asks Windows for
# its MIDI devices: that line is Wine's, and is left out.
wine_stdout() { tr -d '\r' <"$game_stdout"; }
wine_stderr() { tr -d '\r' <"$game_stderr" | { grep -v '^ALSA lib seq_hw\.c:.*/dev/snd/seq' || true; }; }

# wine_run SECONDS DIR PROGRAM.exe [ARG...]: the same, awaited for up to
# SECONDS; sets game_status.
wine_run() {
    local seconds=$1
    shift
    wine_start "$@"
    wait_for_game_end "$seconds"
}

# wine_sound_peak_db [SECONDS]: the loudest sample of $wine_sound (of its
# first SECONDS), in dB below full scale ("-inf" for silence). The file may
# still be being written: its header does not give its length then.
wine_sound_peak_db() {
    local trim=()
    [ $# -gt 0 ] && trim=(trim 0 "$1")
    sox --ignore-length "$wine_sound" -n "${trim[@]}" stats 2>&1 | awk '/^Pk lev dB/ { print $4 }'
}

# wine_ship_at WxH+X+Y SCALE: where the ship is, in game pixels, on the
# game's picture shown in that part of the screen, enlarged SCALE times.
wine_ship_shot=0
wine_ship_at() {
    wine_ship_shot=$((wine_ship_shot + 1))
    local picture="$e2e_tmp/ship$wine_ship_shot.ppm"
    import -window root -depth 8 "$picture"
    convert "$picture" -crop "$1" +repage "$picture"
    "$SCREEN_CHECK" find "$picture" "$windows_dir/ship_0.bmp" "$windows_dir/ship_2.bmp" 0 0 "$2" | sed -n 1p || true
}

# wine_windows_now NAME: for a failure, every visible window's name and
# size, with the screen kept as NAME.png.
wine_windows_now() {
    local window kept="${BUILD_DIR:-$e2e_tmp}/e2e-shots"
    mkdir -p "$kept"
    import -window root "$kept/$1.png" 2>/dev/null && printf '(screenshot: %s) ' "$kept/$1.png"
    for window in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        printf '"%s" %s; ' "$(xdotool getwindowname "$window" 2>/dev/null)" \
            "$(xwininfo -id "$window" 2>/dev/null | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h }')"
    done
}

# wine_game_now NAME: for a failure to show a window, the windows there
# are (the screen kept as NAME.png) and what the game did.
wine_game_now() {
    echo "the windows $(wine_windows_now "$1"); the game $(game_running && echo "runs" || echo "has ended"), saying: $(wine_stderr)"
}

# wine_frame_shown TRACE X Y WIDTH HEIGHT SCALE NAME: the game (game_pid)
# stopped, the screen taken, and the frame its trace TRACE had reached then:
# the WIDTHxHEIGHT picture at X,Y on the screen must be one of the Linux
# replay's pictures of the frames about it (within two), enlarged SCALE
# times, with no border. Three tries, as the trace may lag the screen; sets
# wine_frame (the replay's picture shown, "N.png") and wine_traced, or fails
# with the screenshot kept as NAME.png. The game must have had no key that
# plays: the replay is of the level played with none.
wine_frame_shown() {
    local trace=$1 x=$2 y=$3 width=$4 height=$5 scale=$6 name=$7
    local kept="${BUILD_DIR:-$e2e_tmp}/e2e-shots" shot=$e2e_tmp/$name.ppm attempt n pngs
    wine_frame=""
    for attempt in 1 2 3; do
        kill -STOP "$game_pid"
        sleep 0.3
        wine_traced=$(grep -c '^frame ' "$trace" || true)
        import -window root -depth 8 "$shot"
        kill -CONT "$game_pid"
        convert "$shot" -crop "${width}x$height+$x+$y" +repage "$shot"
        pngs=()
        for n in $(seq $((wine_traced - 2)) $((wine_traced + 2))); do
            [ "$n" -ge 1 ] || continue
            [ -f "$e2e_tmp/replay-$n.png" ] ||
                "$BUILD_DIR/scrollfire-replay" --dir "$windows_dir" --frames "$n" --png "$e2e_tmp/replay-$n.png"
            pngs+=("$e2e_tmp/replay-$n.png")
        done
        wine_frame=$("$SCREEN_CHECK" frame "$shot" 24 0 0 "$scale" "${pngs[@]}") && break
        wine_frame=""
    done
    if [ -z "$wine_frame" ]; then
        mkdir -p "$kept"
        convert "$shot" "$kept/$name.png"
        fail "$name: the screen shows none of the replay's frames about frame $wine_traced at ${scale}x (screenshot: $kept/$name.png)"
    fi
    wine_frame=${wine_frame##*replay-}
}
