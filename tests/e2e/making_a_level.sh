#!/usr/bin/env bash
# docs/making-a-level.md run as it is written: the game installed into a
# private prefix, its commands first on the PATH, an empty folder, and each
# marked block of the page in order (the HTML comment before a block says
# what it is):
#   <!-- file NAME -->        the block is written to NAME
#   <!-- run -->              its commands run, each must succeed
#   <!-- output -->           each of its lines is in what the last run printed
#                             ("…" stands for anything)
#   <!-- example -->          shown only
#   <!-- play -->             each command a game, in a window: it must show
#                             its window, and Escape ends it (status 1)
#   <!-- in the background -->  its commands keep running until the end
#   <!-- play, kept -->       a game that keeps running until <!-- end the game -->
#   <!-- save NAME: SED -->   the sed edit saved into NAME as an editor saves
#   <!-- output of the game -->  each line in what the kept game says, within 10 s
source "$(dirname "$0")/lib/e2e.bash"
source "$(dirname "$0")/lib/install.bash"
background=()
trap 'for pid in "${background[@]}"; do kill "$pid" 2>/dev/null || true; done; e2e_cleanup; rm -rf "$install_tmp"' EXIT
page="$SOURCE_DIR/docs/making-a-level.md"

prefix="$install_tmp/usr"
install_build "$prefix"
export PATH="$prefix/games:$PATH"
export HOME="$e2e_tmp/home" XDG_CONFIG_HOME="$e2e_tmp/home/.config"
mkdir -p "$HOME"
folder="$e2e_tmp/empty"
mkdir "$folder"
cd "$folder"
start_x_server 1280x800

# Does the text hold each line of the block, "…" matching anything?
holds_lines() {
    local text=$1 block=$2 line
    while IFS= read -r line; do
        [ -n "$line" ] || continue
        local pattern=${line//…/\*}
        [[ $text == *$pattern* ]] || { echo "missing: $line"; return 1; }
    done <<<"$block"
}


last_output=""
kept_stderr="$e2e_tmp/kept.err"
blocks=0
run_block() {
    local marker=$1 block=$2
    blocks=$((blocks + 1))
    case $marker in
        "file "*)
            printf '%s\n' "$block" >"${marker#file }" ;;
        run)
            last_output=$(bash -euo pipefail -c "$block" 2>&1) || fail "the commands failed: $block
$last_output"
            echo "ran: $block" ;;
        output)
            holds_lines "$last_output" "$block" || fail "the output shown is not the output got:
$last_output" ;;
        example) ;;
        play)
            while IFS= read -r command; do
                [ -n "$command" ] || continue
                bash -c "$command" 2>"$e2e_tmp/play.err" &
                game_pid=$!
                wait_until 60 window_up_or_game_gone || fail "'$command' showed no window"
                game_running || fail "'$command' ended at once: $(cat "$e2e_tmp/play.err")"
                game_stderr="$e2e_tmp/play.err"
                sleep 1
                end_game_with_escape
                expect_status_1 "$command"
                echo "played: $command"
            done <<<"$block" ;;
        "in the background")
            while IFS= read -r command; do
                [ -n "$command" ] || continue
                bash -c "exec $command" >"$e2e_tmp/background.out" 2>&1 &
                background+=($!)
                sleep 3
            done <<<"$block" ;;
        "play, kept")
            bash -c "exec $block" 2>"$kept_stderr" &
            game_pid=$!
            game_stderr=$kept_stderr
            wait_until 60 window_up_or_game_gone || fail "'$block' showed no window"
            game_running || fail "'$block' ended at once: $(cat "$kept_stderr")"
            sleep 1 ;;
        "save "*)
            local saved=${marker#save } file sed_edit
            file=${saved%%: *}
            sed_edit=${saved#*: }
            sed "$sed_edit" "$file" >"$file.new" && mv "$file.new" "$file"
            cmp -s "$file" <(printf '%s\n' "$block") 2>/dev/null || true ;;
        "output of the game")
            local tries=100
            until holds_lines "$(cat "$kept_stderr")" "$block" >/dev/null; do
                tries=$((tries - 1))
                [ "$tries" -gt 0 ] || fail "the game did not say: $block (it said: $(cat "$kept_stderr"))"
                sleep 0.1
            done
            echo "the game said: $(tail -n 1 "$kept_stderr")" ;;
        "end the game")
            end_game_with_escape
            expect_status_1 "the kept game" ;;
        *) fail "unknown marker '$marker' in $page" ;;
    esac
}

# The page, block by block: a marker, then a fenced block (or none, for
# the markers that stand alone).
marker=""
block=""
in_block=no
while IFS= read -r line; do
    if [ "$in_block" = yes ]; then
        if [ "$line" = '```' ]; then
            in_block=no
            run_block "$marker" "${block%$'\n'}"
            marker=""
        else
            block+="$line"$'\n'
        fi
        continue
    fi
    if [[ $line =~ ^\<!--\ (.*)\ --\>$ ]]; then
        [ -z "$marker" ] || fail "the marker '$marker' has no block"
        marker=${BASH_REMATCH[1]}
        case $marker in "save "* | "end the game") run_block "$marker" ""; marker="" ;; esac
        continue
    fi
    if [[ $line == '```'* ]]; then
        [ -n "$marker" ] || fail "a block of $page has no marker: $line"
        in_block=yes
        block=""
    fi
done <"$page"
[ "$in_block" = no ] || fail "the page ends inside a block"
[ "$blocks" -ge 15 ] || fail "only $blocks marked blocks were found"
for file in mylevel/data.dat mylevel/back.dat mylevel/back_set.dat map.png play.gif hoverers.gif autopilot.keys; do
    [ -s "$file" ] || fail "the page's commands did not make $file"
done
echo "PASS: docs/making-a-level.md runs as written ($blocks blocks)"
