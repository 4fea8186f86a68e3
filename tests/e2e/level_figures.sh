#!/usr/bin/env bash
# The default level as the autopilot plays it, measured from the replay's
# trace (the state lines' enemy count, frame by frame): between the first
# wave and the last (the last frame in which the enemy table grows), at most
# 10% of the frames have an empty table and it holds 3 records or more on
# average; the autopilot loses no life. When the weapon levels come, and
# what a ship that only holds fire or weaves loses, is level_curve.sh's.
# Needs no display.
source "$(dirname "$0")/lib/e2e.bash"
replay="$BUILD_DIR/scrollfire-replay"
work=$e2e_tmp

"$replay" --dir "$GAME_DIR" --autopilot --frames 24000 --trace "$work/autopilot.trace"
read -r first last empty_pct average most lives < <(awk '
  BEGIN { first = -1 }
  /^state/ {
    count[n] = $6
    if (first < 0 && $6 > 0) first = n
    if (n > 0 && $6 > count[n - 1]) last = n
    n++
  }
  /^life/ { lives++ }
  END {
    for (i = first; i <= last; i++) { frames++; if (count[i] == 0) empty++; sum += count[i]; if (count[i] > most) most = count[i] }
    printf "%d %d %.1f %.2f %d %d\n", first, last, 100 * empty / frames, sum / frames, most, lives + 0
  }' "$work/autopilot.trace")
echo "autopilot: first wave at frame $first, last at $last; empty table in $empty_pct% of the frames between," \
     "$average records on average, $most at most; $lives lives lost"
awk -v e="$empty_pct" 'BEGIN { exit !(e <= 10) }' || fail "the table is empty in $empty_pct% of the frames, more than 10%"
awk -v a="$average" 'BEGIN { exit !(a >= 3) }' || fail "the table holds $average records on average, fewer than 3"
[ "$lives" -eq 0 ] || fail "the autopilot lost $lives lives"
