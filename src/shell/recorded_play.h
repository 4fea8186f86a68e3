// The game as the player starts it, with its recordings around it: the keys
// written to a file (--record), the trace (--trace), a recording watched
// (--watch), or played to a moment and handed to the player (--from, --at).
// None of them changes what a frame does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace sf {

struct recording_options {
    std::string record;      // write the keys here; empty: no recording
    bool force = false;      // the recording may replace an existing file
    std::string trace;       // write the trace here; empty: none
    std::string watch;       // show this recording; empty: play
    std::string from;        // play this recording up to at_frame, then hand over
    int64_t at_frame = 0;
    std::string dir = ".";   // the game's files, for the header and the fast-forward
};

// The frame of a moment given as seconds ("95", "95.5"), minutes and seconds
// ("1:35", "1:35.5") or a frame number ("6650f"); false when it is none of them.
bool parse_moment(std::string_view text, int64_t& frame);

// Plays the game on real. Returns the exit status: 1 on every path of play,
// 2 when a recording or a file to write cannot be had, before play starts.
// Messages go to the standard error stream, each on one line.
int play_game(platform& real, const recording_options& options);

}  // namespace sf
