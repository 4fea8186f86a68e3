// One frame of play, and the loop that makes frames until the game ends.
#pragma once

#include "game/game.h"

namespace sf {

enum class frame_result { go_on, escape, no_lives_left };

// Makes one whole frame: the Escape test, every phase, the counter, the
// retrace, the copy to the screen, and the life count.
frame_result run_frame(game& g);

// Makes frames until Escape or the last life; returns why the game ended.
frame_result run_frames(game& g);

}  // namespace sf
