#!/usr/bin/env bash
# The player's own library settings (~/allegro.cfg, ~/.allegrorc) damaged
# or not a file at all: the library's reader would spin for ever on the
# first two and block on the FIFO. The game says in one line that it
# ignores the file, and starts; a sound settings file is taken as it is.
source "$(dirname "$0")/lib/e2e.bash"
source "$(dirname "$0")/lib/parallel.bash"

# what the file is | how it is made in the home folder | the file named in the warning ("" for none)
cases=(
    "a six-byte character|printf '\\375\\251\\200\\216\\200\\265' >allegro.cfg|allegro.cfg"
    "a six-byte character in a value|printf '[graphics]\\ngfx_card = \\375\\200\\200\\200\\200\\200\\n' >.allegrorc|.allegrorc"
    "a FIFO|mkfifo allegro.cfg|allegro.cfg"
    "a link to an endless file|ln -s /dev/zero allegro.cfg|allegro.cfg"
    "a folder|mkdir allegro.cfg|allegro.cfg"
    "sound settings for a window|printf '[graphics]\\ngfx_card = XWIN\\n' >allegro.cfg|"
)

copy_game_files "$GAME_DIR"
shared_game_dir=$game_dir

settings_run() {
    local what make warned_about
    IFS='|' read -r what make warned_about <<<"$1"
    local home="$e2e_tmp/home"
    mkdir -p "$home"
    (cd "$home" && eval "$make")
    start_x_server 1280x800
    game_dir=$shared_game_dir
    start_game HOME="$home"
    wait_for_game_window
    end_game_with_escape
    expect_status_1 "$what"
    local said expected=""
    said=$(cat "$game_stderr")
    [ -n "$warned_about" ] && expected="scrollfire: ignoring $home/$warned_about: "
    if [ -z "$expected" ]; then
        [ -z "$said" ] || fail "$what: stderr not empty: $said"
    else
        [ "$(wc -l <"$game_stderr")" -eq 1 ] && [[ $said == "$expected"* ]] ||
            fail "$what: not one warning line about $warned_about: '$said'"
    fi
    echo "$what: ${said:-no warning}"
}

run_in_parallel 3 settings_run "${cases[@]}"
echo "damaged settings files are ignored with one warning; the game starts"
