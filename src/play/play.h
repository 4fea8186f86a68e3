// The game as the player starts it, with its recordings around it: the keys
// written to a file (--record), the trace (--trace), a recording watched
// (--watch), or played to a moment and handed to the player (--from, --at;
// --at alone: the autopilot flies the level to the moment), the assists the
// player chose, a pause, and the lives shown over the picture. None of them
// changes what a frame does but the assists, which are named in the
// recording so that its replay plays them too.
#pragma once

#include "game/keys.h"
#include "platform/platform.h"
#include "play/game_options.h"
#include "play/moment.h"

namespace sf {

// Plays the game on real with the keys of its keyboard. Returns the exit
// status: 1 on every path of play, 2 when a recording or a file to write
// cannot be had, before play starts. Messages go to the standard error
// stream, each on one line.
int play_game(platform& real, key_source& keyboard, const game_options& options);

}  // namespace sf
