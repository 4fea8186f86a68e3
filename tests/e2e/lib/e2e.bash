# Shared steps of the end-to-end tests, sourced by each tests/e2e/*.sh:
# a private X server, a private copy of the game's files, the real game
# started there, keys held down, and the end of the game awaited.
#
# The environment names the build: GAME (the program), GAME_DIR (the
# assembled game files), FIXTURE_DIR (the plain test files), SCREEN_CHECK.
set -euo pipefail

e2e_tmp=$(mktemp -d "${TMPDIR:-/tmp}/scrollfire-e2e.XXXXXX")
e2e_x_pid=""
e2e_wm_pid=""
game_pid=""

e2e_cleanup() {
    for pid in "$game_pid" "$e2e_wm_pid" "$e2e_x_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    # A server that writes there as it ends (Wine's) may make the first try
    # fail; under set -e a failing command here would be the test's status.
    rm -rf "$e2e_tmp" 2>/dev/null || { sleep 0.5; rm -rf "$e2e_tmp"; } || true
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Polls a condition (a command) every 50 ms for up to $1 seconds.
wait_until() {
    local seconds=$1
    shift
    local tries=$((seconds * 20))
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

# start_x_server [WIDTHxHEIGHT [DEPTH]]: a private Xvfb, 24-bit unless told. The
# server picks a free display number itself (-displayfd), so tests that run
# in parallel never meet on one display; -noreset keeps it from resetting
# when its last client leaves, which would refuse the next one for a moment.
# A server that does not answer is replaced by a new one. A running server
# is stopped first. E2E_XVFB_ARGS: more words for the server ("-extension
# MIT-SHM": a server without shared memory, as one on another machine).
start_x_server() {
    local size=${1:-1280x800}
    local depth=${2:-24}
    local attempt
    for attempt in 1 2 3; do
        stop_x_server
        local number_file="$e2e_tmp/display.$size.$attempt"
        : >"$number_file"
        # shellcheck disable=SC2086 # E2E_XVFB_ARGS: words for the server, as "-extension MIT-SHM"
        Xvfb -displayfd 3 -screen 0 "${size}x${depth}" -nolisten tcp -noreset ${E2E_XVFB_ARGS:-} 3>"$number_file" \
            2>"$e2e_tmp/xvfb.log" &
        e2e_x_pid=$!
        wait_until 30 test -s "$number_file" || continue
        export DISPLAY=":$(head -n 1 "$number_file")"
        wait_until 10 x_server_answers && return 0
    done
    fail "Xvfb did not start: $(cat "$e2e_tmp/xvfb.log")"
}

x_server_answers() { xdpyinfo >/dev/null 2>&1; }

stop_x_server() {
    [ -n "$e2e_wm_pid" ] && kill "$e2e_wm_pid" 2>/dev/null && wait "$e2e_wm_pid" 2>/dev/null || true
    [ -n "$e2e_x_pid" ] && kill "$e2e_x_pid" 2>/dev/null && wait "$e2e_x_pid" 2>/dev/null || true
    e2e_wm_pid=""
    e2e_x_pid=""
}

# A window manager on the private server, for the window's close button.
start_window_manager() {
    mkdir -p "$e2e_tmp/wm-home"
    HOME="$e2e_tmp/wm-home" openbox --sm-disable >"$e2e_tmp/wm.log" 2>&1 &
    e2e_wm_pid=$!
    wait_until 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep "window id" >/dev/null' ||
        fail "the window manager did not start"
}

# copy_game_files SOURCE_DIR: a private copy of the game's files, in $game_dir.
copy_game_files() {
    game_dir="$e2e_tmp/game.$RANDOM"
    cp -r "$1" "$game_dir"
    rm -f "$game_dir/stamp"
}

# start_game: runs $GAME in $game_dir in the background; its output goes to
# $game_stdout and $game_stderr. Extra words are given as VAR=value pairs,
# then after "--" the game's own options.
start_game() {
    game_stdout="$e2e_tmp/stdout"
    game_stderr="$e2e_tmp/stderr"
    local vars=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        vars+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    (cd "$game_dir" && exec env "${vars[@]}" "$GAME" "$@" >"$game_stdout" 2>"$game_stderr") &
    game_pid=$!
}

game_running() { kill -0 "$game_pid" 2>/dev/null; }

# shot_on_screen PICTURE SCALE: a screenshot, kept in PICTURE, shows a shot
# of the ship enlarged SCALE times (the pictures of game_dir). Awaited with
# wait_until while fire is held: under load the first shot may still be at
# the ship's nose when the screen is first taken.
shot_on_screen() {
    import -window root -depth 8 "$1"
    "$SCREEN_CHECK" find "$1" "$game_dir/bullet_0.bmp" "$game_dir/ship_2.bmp" 0 0 "$2" >/dev/null
}

visible_game_window() {
    # Every visible window but the root one: the full-screen window or the game's own.
    local root
    root=$(xdotool search --maxdepth 0 --name '' 2>/dev/null | sed -n 1p)
    xdotool search --onlyvisible --name '' 2>/dev/null | grep -vx "$root" >/dev/null
}

game_gone() { ! game_running; }
window_up_or_game_gone() { game_gone || visible_game_window; }

# Waits until the game shows its window (and fails if it ends before).
wait_for_game_window() {
    wait_until 60 window_up_or_game_gone || fail "the game showed no window within 60 s"
    game_running || fail "the game ended at start-up: $(cat "$game_stderr")"
}

# hold KEY SECONDS: a key held down; the game polls the keyboard once a
# frame, so a tap would be too short.
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

# keycode_of KEYSYM: the key code of the first key of the server's keymap
# whose first symbol is KEYSYM ("Control_R"); fails when there is none.
keycode_of() {
    xkbcomp -xkb "$DISPLAY" - 2>/dev/null | awk -v sym="$1" '
        /^xkb_keycodes/ { section = "keycodes" }
        /^xkb_symbols/ { section = "symbols" }
        section == "keycodes" && $1 ~ /^<.*>$/ && $2 == "=" { code[$1] = $3 + 0 }
        section == "symbols" && $1 == "key" { key = $2; body = "" }
        section == "symbols" && key != "" {
            body = body " " $0
            if ($0 ~ /};/) {
                # The first list of symbols, "[ Alt_R, Meta_R ]", not "symbols[Group1]".
                if (match(body, /\[ [^]]*\]/)) {
                    split(substr(body, RSTART + 1, RLENGTH - 2), syms, /[ ,]+/)
                    first = syms[1] == "" ? syms[2] : syms[1]
                    if (first == sym && !(sym in found)) found[sym] = code[key]
                }
                key = ""
            }
        }
        END { if (sym in found) print found[sym]; else exit 1 }'
}

# hold_keycode KEYSYM SECONDS: the key held down by its key code. Given the
# name of a modifier, xdotool first presses the key it finds for that
# modifier (Control_L for Control_R, Shift_L for Shift_R, Alt_L for Alt_R),
# so the server would see two keys; given the key code, it sees that one.
hold_keycode() {
    local code
    code=$(keycode_of "$1") || fail "the server's keymap has no key $1"
    xdotool keydown "$code"
    sleep "$2"
    xdotool keyup "$code"
}

# Waits up to $1 seconds for the game to end; sets game_status.
wait_for_game_end() {
    wait_until "$1" game_gone || fail "the game did not end within $1 s"
    game_status=0
    wait "$game_pid" || game_status=$?
    game_pid=""
}

# Escape held until the game has ended; sets game_status.
end_game_with_escape() {
    xdotool keydown Escape
    wait_for_game_end 20
    xdotool keyup Escape 2>/dev/null || true
}

# The shared memory segments there are now, by id.
shm_segments() { ipcs -m | awk '$2 ~ /^[0-9]+$/ { print $2 }' | sort; }
# shm_left_by PID BEFORE: the ids of the segments that process PID made
# and left behind (none in the list BEFORE, made before it started, counts:
# a process id can be used again).
shm_left_by() {
    ipcs -m -p | awk -v pid="$1" '$3 == pid { print $1 }' | sort | comm -23 - "$2"
}

expect_status_1() {
    [ "$game_status" -eq 1 ] || fail "$1: exit status $game_status, expected 1 (stderr: $(cat "$game_stderr"))"
}

# Runs the game to its end with a time limit; sets game_status. For
# start-ups that fail.
run_game_to_end() {
    start_game "$@"
    wait_for_game_end 30
}
