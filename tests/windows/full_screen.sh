#!/usr/bin/env bash
# scrollfire.exe full screen under Wine, on a 1280x800 X server, as a player
# starts it from the unpacked folder:
# - started with no option, and with --fullscreen, its window covers the
#   screen and shows the very frame the Linux replay draws at the frame the
#   game's own trace had reached, enlarged four times (the largest whole
#   factor), with no border; the arrow keys move the ship there;
# - Alt+Enter turns that full screen into the 960x600 window, showing the
#   replay's frame at 3x, where the keys still reach the game;
# - started with --window, Alt+Enter turns its 960x600 window into the full
#   screen at 4x, where the keys reach the game;
# - Escape ends each game with status 1.
# The level sends no enemy, so that nothing hides the ship.
#
# What Wine does not do as Windows does (docs/windows.md): under a window
# manager, the window manager takes the focus while the window turns full
# screen, so the full screen takes keys only once it is activated again, and
# it is minimised when it leaves the full screen, so that no window can be
# had: the full screen goes back to a window here with no window manager.
# With none, Wine loses the library's grab of the keyboard when a window
# turns full screen: that way is taken here under the window manager.
source "$(dirname "$0")/lib/wine.bash"

wine_prefix
start_x_server 1280x800 24
unpack_windows_folder "$e2e_tmp/scrollfire"
printf '\375\377\375\377\375\377' >"$windows_dir/data.dat"

# The game's window and its inside on the screen (xwininfo's absolute
# corner: xdotool's counts the window manager's frame in), as WxH+X+Y.
game_window() { xdotool search --onlyvisible --name '^scrollfire$' 2>/dev/null | sed -n 1p; }
geometry() {
    local window
    window=$(game_window)
    [ -n "$window" ] || return 1
    xwininfo -id "$window" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { if (w != "") print w "x" h "+" x "+" y }'
}
full_screen() { [ "$(geometry)" = "1280x800+0+0" ]; }
# For a failure: the game's window, or every visible window's name and size.
windows_now() { geometry || wine_windows_now windows_full_screen; }
in_window() { [[ "$(geometry)" == 960x600+* ]]; }
# shown_at: shown_w, shown_h, shown_x and shown_y, the window's inside now.
shown_at() {
    local g
    g=$(geometry) || return 1
    shown_w=${g%%x*} g=${g#*x}
    shown_h=${g%%+*} g=${g#*+}
    shown_x=${g%%+*} shown_y=${g#*+}
}

# activate: the game's window in front, as a player clicks on it (with no
# window manager, the keys go to the window under the pointer), and the Alt
# key pressed and released. Under a window manager the release of the Alt of
# Alt+Enter may reach the window manager's window, not Wine, while the
# window turns full screen: Wine holds Alt down from then on, and the
# library takes no Escape with Alt held. A full screen takes its keys when it
# has been in front for 1.2 s (the library waits so for Windows to switch).
window_manager=no
activate() {
    if [ "$window_manager" = yes ]; then
        xdotool windowactivate --sync "$(game_window)" 2>/dev/null || true
    else
        shown_at || fail "the game's window is gone"
        xdotool mousemove $((shown_x + shown_w / 2)) $((shown_y + shown_h / 2))
    fi
    xdotool keydown alt
    sleep 0.1
    xdotool keyup alt
    sleep 1.5
}

# alt_enter_until CONDITION NAME: Alt+Enter pressed until CONDITION holds,
# three times at most: a press the game did not take changes nothing, and
# the switch is awaited 15 s before the keys are pressed again.
alt_enter_until() {
    local try
    for try in 1 2 3; do
        if [ "$try" -gt 1 ]; then echo "$2: Alt+Enter again (try $try)"; fi
        activate
        xdotool keydown alt
        sleep 0.2
        xdotool keydown Return
        sleep 0.4
        xdotool keyup Return
        xdotool keyup alt
        wait_until 15 "$1" && return 0
        game_running || fail "the game ended at Alt+Enter ($2): $(cat "$game_stderr")"
    done
    fail "$2: Alt+Enter pressed three times, the window is $(windows_now)"
}

# ship_at SCALE: where the ship is on the game's picture, in game pixels.
ship_at() { wine_ship_at "${shown_w}x$shown_h+$shown_x+$shown_y" "$1"; }

# keys_move_ship SCALE NAME: an arrow key held moves the ship on the
# picture; the window activated first, five tries at most.
keys_move_ship() {
    local try start moved key=Left
    shown_at || fail "$2: the game's window is gone"
    for try in 1 2 3 4 5; do
        if [ "$try" -gt 1 ]; then echo "$2: the keys again (try $try)"; fi
        activate
        start=$(ship_at "$1")
        [ -n "$start" ] || fail "$2: the ship is nowhere on the picture"
        hold "$key" 0.6
        moved=$(ship_at "$1")
        [ -n "$moved" ] || fail "$2: after $key, the ship is nowhere on the picture"
        [ "$moved" != "$start" ] && break
        [ "$key" = Left ] && key=Right || key=Left
    done
    [ "$moved" != "$start" ] || fail "$2: the arrow keys held five times, the ship stayed at $start"
    echo "$2: the keys move the ship (from $start to $moved)"
}

# frame_shown SCALE NAME: the picture is the replay's frame at SCALE.
frame_shown() {
    shown_at || fail "$2: the game's window is gone"
    wine_frame_shown "$trace" "$shown_x" "$shown_y" "$shown_w" "$shown_h" "$1" "$2"
    echo "$2: ${shown_w}x$shown_h at ($shown_x, $shown_y) shows the replay's $wine_frame at ${1}x (the trace was at frame $wine_traced)"
}

# end_with_escape NAME: the game ended by Escape with status 1, and its Wine
# server gone with it, so that the next game starts on a server of its own.
end_with_escape() {
    activate
    end_game_with_escape
    expect_status_1 "$1: Escape"
    timeout 20 "$wine_server" -w || true
}

# start_full_screen NAME [OPTION]: the game started with OPTION until its
# window covers the screen.
start_full_screen() {
    # shellcheck disable=SC2086 # no option is no word
    wine_start "$windows_dir" scrollfire.exe ${2:-} --trace "$(windows_path "$trace")"
    wait_for_game_window
    wait_until 30 full_screen || fail "$1: no window covers the 1280x800 screen: $(wine_game_now windows_full_screen)"
}

# With no window manager: no option, and --fullscreen, then Alt+Enter.
for option in "" --fullscreen; do
    name=${option:-no_option}
    trace=$e2e_tmp/$name.trace
    rm -f "$e2e_tmp"/replay-*.png
    start_full_screen "$name" "$option"
    activate
    frame_shown 4 "$name"
    if [ "$name" = --fullscreen ]; then
        alt_enter_until in_window "Alt+Enter on the full screen"
        activate
        frame_shown 3 alt_enter_window
        keys_move_ship 3 alt_enter_window
    else
        keys_move_ship 4 "$name"
    fi
    end_with_escape "$name"
done

# Under a window manager: --window, then Alt+Enter.
start_window_manager
window_manager=yes
trace=$e2e_tmp/window.trace
rm -f "$e2e_tmp"/replay-*.png
wine_start "$windows_dir" scrollfire.exe --window --trace "$(windows_path "$trace")"
wait_for_game_window
wait_until 30 in_window || fail "--window: the game's window is $(windows_now), not 960x600"
activate
frame_shown 3 window
alt_enter_until full_screen "Alt+Enter in the window"
activate
frame_shown 4 alt_enter_full
keys_move_ship 4 alt_enter_full
end_with_escape "Alt+Enter in the window"
echo "PASS: the full screen with no option and --fullscreen, and Alt+Enter both ways, under Wine"
