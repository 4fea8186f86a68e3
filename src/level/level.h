// The level's phases: the script and the scrolling background.
#pragma once

#include "game/game.h"

namespace sf {

void run_level_script(game& g);   // every eighth frame
void update_background(game& g);  // scroll when due, then draw every row

}  // namespace sf
