// The game as the player starts it, with its recordings around it: the keys
// written to a file (--record), the trace (--trace), a recording watched
// (--watch), or played to a moment and handed to the player (--from, --at).
// None of them changes what a frame does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/keys.h"
#include "platform/platform.h"
#include "play/game_options.h"

namespace sf {

// The frame of a moment given as seconds ("95", "95.5"), minutes and seconds
// ("1:35", "1:35.5") or a frame number ("6650f"); false when it is none of them.
bool parse_moment(std::string_view text, int64_t& frame);

// Plays the game on real with the keys of its keyboard. Returns the exit
// status: 1 on every path of play, 2 when a recording or a file to write
// cannot be had, before play starts. Messages go to the standard error
// stream, each on one line.
int play_game(platform& real, key_source& keyboard, const game_options& options);

}  // namespace sf
