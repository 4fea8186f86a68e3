#!/usr/bin/env bash
# The default level as the autopilot plays it, measured from the replay's
# trace (the state lines' enemy count, frame by frame): between the first
# wave and the last (the last frame in which the enemy table grows), at most
# 10% of the frames have an empty table and it holds 3 records or more on
# average; the autopilot loses no life and reaches weapon level 1 by frame
# 2100 (0:30) and level 2 by frame 4200 (1:00). A ship that never moves and
# only holds fire loses its first life no earlier than frame 3150 (0:45).
# Needs no display.
source "$(dirname "$0")/lib/e2e.bash"
replay="$BUILD_DIR/scrollfire-replay"
work=$e2e_tmp

"$replay" --dir "$GAME_DIR" --autopilot --frames 24000 --trace "$work/autopilot.trace"
read -r first last empty_pct average most weapon1 weapon2 lives < <(awk '
  BEGIN { first = -1; weapon1 = -1; weapon2 = -1 }
  /^state/ {
    count[n] = $6
    if (first < 0 && $6 > 0) first = n
    if (n > 0 && $6 > count[n - 1]) last = n
    if ($4 >= 1 && weapon1 < 0) weapon1 = n
    if ($4 >= 2 && weapon2 < 0) weapon2 = n
    n++
  }
  /^life/ { lives++ }
  END {
    for (i = first; i <= last; i++) { frames++; if (count[i] == 0) empty++; sum += count[i]; if (count[i] > most) most = count[i] }
    printf "%d %d %.1f %.2f %d %d %d %d\n", first, last, 100 * empty / frames, sum / frames, most, weapon1, weapon2, lives + 0
  }' "$work/autopilot.trace")
echo "autopilot: first wave at frame $first, last at $last; empty table in $empty_pct% of the frames between," \
     "$average records on average, $most at most; weapon 1 at frame $weapon1, 2 at $weapon2; $lives lives lost"
awk -v e="$empty_pct" 'BEGIN { exit !(e <= 10) }' || fail "the table is empty in $empty_pct% of the frames, more than 10%"
awk -v a="$average" 'BEGIN { exit !(a >= 3) }' || fail "the table holds $average records on average, fewer than 3"
[ "$lives" -eq 0 ] || fail "the autopilot lost $lives lives"
[ "$weapon1" -ge 0 ] && [ "$weapon1" -le 2100 ] || fail "weapon level 1 at frame $weapon1, not by 2100"
[ "$weapon2" -ge 0 ] && [ "$weapon2" -le 4200 ] || fail "weapon level 2 at frame $weapon2, not by 4200"

printf '30000 SPACE\n' >"$work/fire.keys"
"$replay" --dir "$GAME_DIR" --input "$work/fire.keys" --frames 6000 --trace "$work/fire.trace"
first_loss=$(awk '/^state/ { n++ } /^life/ { print n - 1; exit }' "$work/fire.trace")
echo "a ship that only holds fire: first life lost at frame ${first_loss:-none before 6000}"
[ -z "$first_loss" ] || [ "$first_loss" -ge 3150 ] || fail "the still ship lost its first life at frame $first_loss, before 3150"
