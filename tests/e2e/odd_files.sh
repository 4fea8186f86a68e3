#!/usr/bin/env bash
# What is not a regular file, in the real game's folder and given to the
# tools: a directory, a FIFO (which would hold open() for ever), /dev/zero
# (which never ends). The game treats each as a missing file: its message
# and status 1 at once for a picture or level file, silence for a sound or
# tune; the tools give one message. A 24-bit picture is refused like a
# missing one, as the headless platform refuses it.
source "$(dirname "$0")/lib/e2e.bash"
level="$BUILD_DIR/tools/level/scrollfire-level"
replay="$BUILD_DIR/scrollfire-replay"

# put FILE KIND: KIND in place of FILE in $game_dir.
put() {
    rm -rf "${game_dir:?}/$1"
    case $2 in
        dir) mkdir "$game_dir/$1" ;;
        fifo) mkfifo "$game_dir/$1" ;;
        zero) ln -s /dev/zero "$game_dir/$1" ;;
        large) head -c 1048577 /dev/zero >"$game_dir/$1" ;;  # 1 MiB and a byte
        24bit) # a 1 x 1 true-colour BMP
            printf 'BM\072\0\0\0\0\0\0\0\066\0\0\0\050\0\0\0\001\0\0\0\001\0\0\0\001\0\030\0\0\0\0\0\004\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\377\0\0\0' >"$game_dir/$1" ;;
    esac
}

# file | stand-in | message ("" when the game plays on)
cases=(
    "data.dat|fifo|Cannot open level data file!"
    "data.dat|dir|Cannot open level data file!"
    "back.dat|zero|Cannon open backround data!"
    "back_set.dat|fifo|Cannot open level data file!"
    "ship_0.bmp|fifo|Cannot open image file (ship_0)!"
    "tile03.bmp|dir|Cannot open image file (tile03)!"
    "ship_1.bmp|24bit|Cannot open image file (ship_1)!"
    "bullet_2.bmp|24bit|Cannot open image file (bullet_2)!"
    "blast0.wav|dir|"
    "explode.wav|fifo|"
    "swintro.mid|dir|"
    "swintro.mid|fifo|"
    "reckday.mid|zero|"
)

start_x_server
for entry in "${cases[@]}"; do
    IFS='|' read -r file kind message <<<"$entry"
    copy_game_files "$GAME_DIR"
    put "$file" "$kind"
    if [ -n "$message" ]; then
        run_game_to_end
        [ "$(cat "$game_stderr")" = "$message" ] && [ "$game_status" -eq 1 ] ||
            fail "$file as $kind: status $game_status, stderr '$(cat "$game_stderr")'; expected 1, '$message'"
    else
        start_game
        wait_for_game_window
        sleep 1
        game_running || fail "$file as $kind: the game ended ($(cat "$game_stderr"))"
        end_game_with_escape
        expect_status_1 "$file as $kind"
    fi
done

# The tools: one message naming the file, no hang, nothing written.
# what | file | stand-in | status | message | command
tool_cases=(
    "level check|data.dat|fifo|1|cannot read DIR/data.dat: not a regular file|level check DIR"
    "level dump|back.dat|dir|1|cannot read DIR/back.dat: not a regular file|level dump DIR"
    "level timeline|back_set.dat|zero|1|cannot read DIR/back_set.dat: not a regular file|level timeline DIR"
    "level check|data.dat|large|1|cannot read DIR/data.dat: larger than 1 MiB|level check DIR"
    "level build|src|dir|1|cannot read DIR/src: not a regular file|level build DIR/src -o DIR/out"
    "replay key script|keys|fifo|2|cannot read the key script DIR/keys: not a regular file|replay --dir DIR --input DIR/keys"
    "replay key script|keys|zero|2|cannot read the key script DIR/keys: not a regular file|replay --dir DIR --input DIR/keys"
    "replay key script|keys|dir|2|cannot read the key script DIR/keys: not a regular file|replay --dir DIR --input DIR/keys"
    "replay|data.dat|fifo|1|Cannot open level data file!|replay --dir DIR --frames 10"
    "replay|swintro.mid|dir|0||replay --dir DIR --frames 10"
)
for entry in "${tool_cases[@]}"; do
    IFS='|' read -r what file kind expected message command <<<"$entry"
    name="$what with $file as $kind"
    copy_game_files "$GAME_DIR"
    put "$file" "$kind"
    read -r -a words <<<"${command//DIR/$game_dir}"
    program=$level
    [ "${words[0]}" = replay ] && program=$replay
    status=0
    timeout 20 "$program" "${words[@]:1}" >/dev/null 2>"$e2e_tmp/tool.err" || status=$?
    want="$(basename "$program"): ${message//DIR/$game_dir}"
    [[ $message == Cannot* || -z $message ]] && want=$message
    [ "$status" -eq "$expected" ] && [ "$(cat "$e2e_tmp/tool.err")" = "$want" ] ||
        fail "$name: status $status, stderr '$(cat "$e2e_tmp/tool.err")'; expected $expected, '$want'"
    [ ! -e "$game_dir/out" ] || fail "$name: wrote $game_dir/out"
done
echo "${#cases[@]} odd files in the game's folder and ${#tool_cases[@]} given to the tools, each taken as missing"
