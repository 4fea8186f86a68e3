#!/usr/bin/env bash
# A display that takes the connection and never answers (a socket that
# listens and never replies, where DISPLAY says the server is): the game
# gives up after a few seconds with the no-display message and status 1,
# instead of waiting for ever.
source "$(dirname "$0")/lib/e2e.bash"
source "$(dirname "$0")/lib/parallel.bash"

# A display number that nothing on this machine uses, claimed with its lock
# file as an X server claims one, so that neither an X server nor another
# run of this test started at the same time takes it too.
display_lock=""
free_display() {
    local n
    for n in $(seq 150 250); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        (exec 3<>"/dev/tcp/127.0.0.1/$((6000 + n))") 2>/dev/null && continue
        (set -o noclobber && printf '%10d\n' $$ >"/tmp/.X$n-lock") 2>/dev/null || continue
        echo "$n"
        return 0
    done
    fail "no free display number"
}
trap 'e2e_cleanup; [ -z "$display_lock" ] || rm -f "$display_lock"' EXIT

# listen KIND ADDRESS: a socket that takes connections and never replies.
listen() {
    python3 - "$1" "$2" <<'PY' &
import os, socket, sys, time
kind, address = sys.argv[1], sys.argv[2]
if kind == "unix":
    s = socket.socket(socket.AF_UNIX)
    s.bind(address)
else:
    s = socket.socket(socket.AF_INET)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", int(address)))
s.listen(8)
open(os.environ["READY"], "w").close()
time.sleep(60)
PY
    listener_pid=$!
}

copy_game_files "$GAME_DIR"
n=$(free_display)
display_lock="/tmp/.X$n-lock"
mkdir -p /tmp/.X11-unix
# where DISPLAY points | the listener's kind | its address
cases=(
    ":$n|unix|/tmp/.X11-unix/X$n"
    "127.0.0.1:$n|tcp|$((6000 + n))"
)
mute_display_run() {
    local display kind address
    IFS='|' read -r display kind address <<<"$1"
    export READY="$e2e_tmp/ready.$kind"
    listen "$kind" "$address"
    wait_until 10 test -e "$READY" || fail "the $kind listener did not start"
    local started took
    started=$(date +%s)
    start_game DISPLAY="$display"
    wait_for_game_end 30
    took=$(($(date +%s) - started))
    kill "$listener_pid" 2>/dev/null || true
    wait "$listener_pid" 2>/dev/null || true
    [ "$kind" = unix ] && rm -f "$address"
    expect_status_1 "a $kind display that never answers"
    [ "$(cat "$game_stderr")" = "scrollfire: cannot open the display; DISPLAY is not set or names no X server that answers" ] ||
        fail "a $kind display that never answers: stderr: $(cat "$game_stderr")"
    [ "$took" -le 10 ] || fail "a $kind display that never answers: gave up only after $took s"
    echo "a $kind display that never answers: the no-display message after $took s"
}

run_in_parallel 2 mute_display_run "${cases[@]}"
