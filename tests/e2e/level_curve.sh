#!/usr/bin/env bash
# The default level's curve, measured from the replay's traces (the state
# lines' enemy and enemy shot counts, frame by frame, 70 frames a second):
#
# - under the autopilot: enemies fire within the first 30 s; the busiest
#   30 s holds at least twice the records and the enemy shots of the first
#   30 s; two set pieces stand out, the 30 s with the most records whose
#   middle lies in 35% to 65% of the level (up to its last wave) and the one
#   whose middle lies in its last quarter, each with at least 1.4 times the
#   level's average records and a calm of 5 s (at most one record on
#   average) in the 20 s before it or its first 5 s; the weapon's level 1
#   comes between 0:30 and 1:00, level 2 between 1:30 and 2:30; no life is
#   lost; the last wave comes between 4:10 and 4:50;
# - a ship that never moves and only holds fire loses its first life before
#   0:45;
# - a ship that weaves from side to side and fires (level_curve.keys) loses
#   at least three lives, in three different half minutes, before 2:00, and
#   still has its last one then.
#
# Needs no display.
source "$(dirname "$0")/lib/e2e.bash"
replay="$BUILD_DIR/scrollfire-replay"
work=$e2e_tmp
frames_at() { # M:SS as frames
  echo $(((10#${1%:*} * 60 + 10#${1#*:}) * 70))
}
# Every figure is checked, and each one that misses is named, before the test fails.
problems=0
problem() { echo "FAIL: $*" >&2; problems=$((problems + 1)); }

"$replay" --dir "$GAME_DIR" --autopilot --frames "$(frames_at 4:50)" --trace "$work/autopilot.trace"
# One "window" line for each half minute (its average records and enemy
# shots, the lives lost in it), then one line per figure, "name value".
awk '
  function average(a, from, length_) { return (a[from + length_] - a[from]) / length_ }
  # The 30 s window, starting on a whole second, whose middle lies in
  # [low, high] and that holds the most records: its start.
  function busiest(low, high,   t, best, at) {
    best = -1; at = -1
    for (t = 0; t + half_minute <= n; t += 70) {
      if (t + half_minute / 2 < low || t + half_minute / 2 > high) continue
      if (average(records, t, half_minute) > best) { best = average(records, t, half_minute); at = t }
    }
    return at
  }
  # The start of a 5 s stretch of at most one record on average that begins
  # from 20 s before the window at t to 5 s after its start; -1 if none.
  function calm_before(t,   c) {
    for (c = t - 1400; c <= t + 350; c += 35)
      if (c >= 0 && average(records, c, 350) <= 1) return c
    return -1
  }
  BEGIN { half_minute = 2100; first = -1; first_shot = -1; weapon1 = -1; weapon2 = -1; records[0] = 0; shots[0] = 0 }
  /^state / {
    records[n + 1] = records[n] + $6
    shots[n + 1] = shots[n] + $7
    if (first < 0 && $6 > 0) first = n
    if (n > 0 && $6 > previous) last = n
    previous = $6
    if (first_shot < 0 && $7 > 0) first_shot = n
    if (weapon1 < 0 && $4 >= 1) weapon1 = n
    if (weapon2 < 0 && $4 >= 2) weapon2 = n
    n++
  }
  /^life / { lives++; lost[int((n - 1) / half_minute)]++ }
  END {
    for (w = 0; (w + 1) * half_minute <= n; w++)
      printf "window %d:%02d %.2f %.2f %d\n", w / 2, (w % 2) * 30, average(records, w * half_minute, half_minute),
             average(shots, w * half_minute, half_minute), lost[w]
    level = average(records, first, last + 1 - first)
    top = busiest(0, n)
    middle = busiest(0.35 * last, 0.65 * last)
    final = busiest(0.75 * last, last)
    printf "first_shot %d\nlast_wave %d\nlevel_records %.2f\n", first_shot, last, level
    printf "first_records %.2f\nfirst_shots %.2f\n", average(records, 0, half_minute), average(shots, 0, half_minute)
    printf "busiest_at %d\nbusiest_records %.2f\nbusiest_shots %.2f\n", top, average(records, top, half_minute),
           average(shots, top, half_minute)
    printf "middle_at %d\nmiddle_records %.2f\nmiddle_calm %d\n", middle, average(records, middle, half_minute),
           calm_before(middle)
    printf "final_at %d\nfinal_records %.2f\nfinal_calm %d\n", final, average(records, final, half_minute),
           calm_before(final)
    printf "weapon1 %d\nweapon2 %d\nlives %d\n", weapon1, weapon2, lives
  }' "$work/autopilot.trace" >"$work/figures"
declare -A f
while read -r name value rest; do
  if [ "$name" = window ]; then
    echo "autopilot, the half minute from $value: records, enemy shots, lives lost: $rest"
  else
    f[$name]=$value
  fi
done <"$work/figures"
echo "autopilot: $(grep -v '^window' "$work/figures" | tr '\n' ' ')"
# at_least A B: A >= B, for decimals.
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

[ "${f[first_shot]}" -ge 0 ] && [ "${f[first_shot]}" -lt "$(frames_at 0:30)" ] ||
  problem "the first enemy shot comes at frame ${f[first_shot]}, not within the first 30 s"
twice_records=$(awk -v a="${f[first_records]}" 'BEGIN { print 2 * a }')
twice_shots=$(awk -v a="${f[first_shots]}" 'BEGIN { print 2 * a }')
at_least "${f[busiest_records]}" "$twice_records" ||
  problem "the busiest 30 s (from frame ${f[busiest_at]}) holds ${f[busiest_records]} records, not twice the first 30 s's ${f[first_records]}"
at_least "${f[busiest_shots]}" "$twice_shots" ||
  problem "the busiest 30 s (from frame ${f[busiest_at]}) holds ${f[busiest_shots]} enemy shots, not twice the first 30 s's ${f[first_shots]}"
standing_out=$(awk -v a="${f[level_records]}" 'BEGIN { print 1.4 * a }')
for piece in middle final; do
  at_least "${f[${piece}_records]}" "$standing_out" ||
    problem "the $piece set piece (from frame ${f[${piece}_at]}) holds ${f[${piece}_records]} records, not 1.4 times the level's ${f[level_records]}"
  [ "${f[${piece}_calm]}" -ge 0 ] || problem "no calm before the $piece set piece (from frame ${f[${piece}_at]})"
done
[ "${f[weapon1]}" -ge "$(frames_at 0:30)" ] && [ "${f[weapon1]}" -le "$(frames_at 1:00)" ] ||
  problem "weapon level 1 at frame ${f[weapon1]}, not between 0:30 and 1:00"
[ "${f[weapon2]}" -ge "$(frames_at 1:30)" ] && [ "${f[weapon2]}" -le "$(frames_at 2:30)" ] ||
  problem "weapon level 2 at frame ${f[weapon2]}, not between 1:30 and 2:30"
[ "${f[lives]}" -eq 0 ] || problem "the autopilot lost ${f[lives]} lives"
[ "${f[last_wave]}" -ge "$(frames_at 4:10)" ] && [ "${f[last_wave]}" -le "$(frames_at 4:50)" ] ||
  problem "the last wave comes at frame ${f[last_wave]}, not between 4:10 and 4:50"

# The frames in which a life is lost, one a line.
lives_lost() { awk '/^state / { n++ } /^life / { print n - 1 }' "$1"; }

printf '30000 SPACE\n' >"$work/fire.keys"
"$replay" --dir "$GAME_DIR" --input "$work/fire.keys" --frames "$(frames_at 0:45)" --trace "$work/fire.trace"
first_loss=$(lives_lost "$work/fire.trace" | sed -n 1p)
echo "a ship that only holds fire: first life lost at frame ${first_loss:-none before 0:45}"
[ -n "$first_loss" ] || problem "the ship that only holds fire keeps all its lives until 0:45"

"$replay" --dir "$GAME_DIR" --input "$(dirname "$0")/level_curve.keys" --frames "$(frames_at 2:00)" \
  --trace "$work/weave.trace"
lives_lost "$work/weave.trace" >"$work/weave.lost"
echo "a ship that weaves: lives lost at frames $(tr '\n' ' ' <"$work/weave.lost")before 2:00"
grep -q '^end escape' "$work/weave.trace" || problem "the weaving ship lost its last life before 2:00"
lost=$(wc -l <"$work/weave.lost")
halves=$(awk '{ print int($1 / 2100) }' "$work/weave.lost" | sort -u | wc -l)
[ "$lost" -ge 3 ] && [ "$halves" -ge 3 ] ||
  problem "the weaving ship lost $lost lives in $halves different half minutes before 2:00, not three in three"

[ "$problems" -eq 0 ] || fail "$problems of the figures miss"
