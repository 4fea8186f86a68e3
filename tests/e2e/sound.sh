#!/usr/bin/env bash
# The game is heard: ALSA's file plugin, as the default sound device of a
# private HOME, records everything the game plays. The opening tune sounds
# before the first shot and firing adds the shots. The left and right
# channels carry the same energy within 10% where nothing is panned on
# purpose: the shots alone (the tunes removed), as every sample starts at
# the centre, and the fixture's tune, which sets no pan (Allegro by itself
# would spread its channels over the stereo field). The default tunes pan
# their instruments as the music wants; their balance is only shown.
source "$(dirname "$0")/lib/e2e.bash"

home="$e2e_tmp/home"
mkdir -p "$home"
# The recording: unsigned 16-bit stereo at 44100 Hz, 4 bytes a frame. The
# null device takes Allegro's sound faster than it plays (about 2.3 times),
# so the recording's length is not the time played; its order is what the
# game played, which is all that is measured here.
bytes_per_second=$((44100 * 4))

sox_in() { sox -t raw -r 44100 -e unsigned -b 16 -c 2 "$recording" "$@"; }
# rms [sox effects...]: the RMS amplitude (0 to 1) of the recording so cut.
rms() { sox_in -n "$@" stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }'; }
recorded() { [ -f "$recording" ] && [ "$(stat -c %s "$recording")" -ge "$1" ]; }
heard() { awk -v a="$1" 'BEGIN { exit !(a > 0.001) }'; }
# Energy is the square of the RMS amplitude.
balanced() {
    awk -v l="$1" -v r="$2" 'BEGIN { el = l * l; er = r * r; m = el > er ? el : er;
        exit !(m > 0 && (el > er ? el - er : er - el) <= 0.1 * m) }'
}

# record NAME: plays the game in $game_dir for two seconds of sound, then
# holds SPACE for 2 s and ends it with Escape; sets recording and before_shot
# (the bytes recorded before SPACE was pressed).
record() {
    recording="$e2e_tmp/$1.raw"
    cat >"$home/.asoundrc" <<ASOUNDRC
pcm.!default { type file; slave.pcm "null"; file "$recording"; format "raw" }
ASOUNDRC
    start_game HOME="$home"
    wait_for_game_window
    wait_until 30 recorded $((2 * bytes_per_second)) || fail "$1: the game records no sound"
    before_shot=$(stat -c %s "$recording")
    hold space 2
    end_game_with_escape
    expect_status_1 "$1"
}

start_x_server

copy_game_files "$GAME_DIR"
record with_tunes
whole=$(rms)
tune=$(rms trim 0 "$((before_shot / 4))s")
firing=$(rms trim "$((before_shot / 4))s")
left=$(rms remix 1)
right=$(rms remix 2)
echo "with the tunes, RMS: whole $whole, before the first shot $tune, from it on $firing, left $left, right $right"
heard "$whole" || fail "the recording is silent"
heard "$tune" || fail "no tune before the first shot"
heard "$firing" || fail "nothing heard while firing"

copy_game_files "$GAME_DIR"
rm "$game_dir/swintro.mid" "$game_dir/reckday.mid"
record shots_alone
tune=$(rms trim 0 "$((before_shot / 4))s")
firing=$(rms trim "$((before_shot / 4))s")
left=$(rms trim "$((before_shot / 4))s" remix 1)
right=$(rms trim "$((before_shot / 4))s" remix 2)
echo "without the tunes, RMS: before the first shot $tune, from it on $firing, left $left, right $right"
heard "$firing" || fail "no shot heard"
balanced "$left" "$right" || fail "the shots alone: left and right differ by more than 10% in energy"

copy_game_files "$FIXTURE_DIR"
record fixture
tune=$(rms trim 0 "$((before_shot / 4))s")
left=$(rms trim 0 "$((before_shot / 4))s" remix 1)
right=$(rms trim 0 "$((before_shot / 4))s" remix 2)
echo "the fixture's tune, RMS: $tune, left $left, right $right"
heard "$tune" || fail "the fixture's tune is not heard"
balanced "$left" "$right" || fail "the fixture's tune: left and right differ by more than 10% in energy"
echo "tune, shots and centred sound recorded"
