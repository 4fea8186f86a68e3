#!/usr/bin/env bash
# Damaged tunes in the real game, played through the MIDI synth (the patch
# index beside the program, ALSA's file plugin as the sound device): every
# tune kept from the tune fuzzer's findings (fuzz/corpus/fuzz_tunes/finding_*)
# takes the opening tune's place in turn. A tune the player could not walk
# safely is not played: the game plays on for a few seconds, still answers
# Escape, and ends with status 1. A tune of nothing but its end is also put
# in the level's tune's place, which the level starts 6 s in: left alone, the
# game plays past it to its end (the ship lost three times) by itself.
source "$(dirname "$0")/lib/e2e.bash"
findings=$(cd "$(dirname "$0")/../../fuzz/corpus/fuzz_tunes" && pwd)
work=$e2e_tmp
start_x_server
[ -f "$BUILD_DIR/default.cfg" ] || fail "no default.cfg beside the game program"

mkdir -p "$work/home" "$work/bin"
cp "$GAME" "$work/bin/scrollfire"
cp "$BUILD_DIR/default.cfg" "$work/bin/default.cfg"
cat >"$work/home/.asoundrc" <<ASOUND
pcm.!default { type file; slave.pcm "null"; file "$work/out.raw"; format "raw" }
ASOUND
GAME=$work/bin/scrollfire

# play TUNE_FILE AS SECONDS: the game with that tune in place of AS, for
# SECONDS, then Escape.
play() {
    copy_game_files "$GAME_DIR"
    cp "$1" "$game_dir/$2"
    start_game HOME="$work/home"
    wait_for_game_window
    sleep "$3"
    game_running || fail "$(basename "$1") as $2: the game ended by itself ($(cat "$game_stderr"))"
    end_game_with_escape
    expect_status_1 "$(basename "$1") as $2"
}

# play_to_the_end TUNE_FILE AS: the game left alone until it ends by itself.
play_to_the_end() {
    copy_game_files "$GAME_DIR"
    cp "$1" "$game_dir/$2"
    start_game HOME="$work/home"
    wait_for_game_window
    wait_for_game_end 60
    expect_status_1 "$(basename "$1") as $2, left alone"
}

count=0
for tune in "$findings"/finding_*; do
    play "$tune" swintro.mid 1.5
    count=$((count + 1))
done
[ "$count" -ge 10 ] || fail "only $count damaged tunes found in $findings"
play_to_the_end "$findings/finding_only_end_of_track" reckday.mid
# The shipped tunes still play, damaged ones beside them notwithstanding.
play "$GAME_DIR/swintro.mid" swintro.mid 2
echo "$count damaged tunes left out by the real game, which played on"
