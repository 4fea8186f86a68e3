// What the desktop shows over the game's picture, never in it: the frame
// is copied and written on, so the game's own frame, its trace and its
// recording stay as they are. The lives left, the weapon level and the time
// played in a corner (the hud assist), the words at the end of a game, and
// a paused picture, dimmed.
#pragma once

#include <cstdint>
#include <string>

#include "game/palette.h"
#include "game/pixel_copy.h"
#include "game/play_state.h"

namespace sf {

// "1:35" for a frame count, at 70 frames a second.
std::string played_time(int64_t frames);

// Copies the frame into shown and writes over it.
void show_hud(const picture& frame, const play_state& g, const colour_palette& p, picture& shown);
void show_game_over(const picture& frame, const play_state& g, const colour_palette& p, picture& shown);
void show_paused(const picture& frame, const colour_palette& p, picture& shown);

}  // namespace sf
