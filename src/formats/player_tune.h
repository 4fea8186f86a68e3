// A tune rebuilt in the form Allegro's MIDI player walks safely.
//
// The library's player trusts its tunes completely: it reads every length,
// every running status and every data byte where the bytes say, with no end
// in sight (a meta event's length past its track reads other memory), divides
// by the beats' division (0 stops the game with SIGFPE), takes data bytes as
// indices into tables of 128, and restarts a looping tune that lasts no time
// at all over and over inside one timer call, holding the game for ever. Its
// patch scan before playing reads the first time offset of a track as an
// event, and so walks a track whose first offset is 128 or more out of step.
//
// So a tune is never handed over as it was read. Its Standard MIDI File is
// parsed here, strictly, and the library gets a tune written from what was
// parsed: every event with its own status byte, only note, controller,
// program, pressure and pitch-bend events and tempo changes, each track
// opened by an event at time 0 and closed by one End-of-Track as its last
// three bytes. Text, sysex and the other meta events, which the player only
// skips, are left out and their time offsets added to the next event's. What
// the player does with the result is exactly what it did with the tune.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sf {

constexpr int max_tune_tracks = 32;  // the library's MIDI_TRACKS

struct player_tune {
    int divisions = 0;                         // ticks per beat, 1 to 32767
    std::vector<std::vector<uint8_t>> tracks;  // 1 to max_tune_tracks
};

// The tune of a Standard MIDI File, rebuilt; nothing when the file is not a
// tune the game plays: not format 0 or 1, a division of 0 or in SMPTE time,
// no tracks or more than 32, any event cut short, a data byte of 128 or
// more, a running status that has no status before it, system messages, a
// tempo change that is not 3 bytes, a track without End-of-Track, or a tune
// whose every track ends at time 0.
// The first track of the result opens with a pan of 64 for all sixteen
// channels: Allegro starts them panned apart by channel number, and a pan
// set at time 0 of the first track centres every tune, at each repeat too.
std::optional<player_tune> rebuild_tune(const uint8_t* file, size_t size);

}  // namespace sf
