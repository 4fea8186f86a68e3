// Start-up loads every resource and opens the level streams; shutdown
// releases them. Both follow one fixed order.
#pragma once

#include <string>

#include "game/game.h"
#include "shell/game_options.h"

namespace sf {

// Runs start-up on g, finding its files as the options say. Returns the
// empty string when the game can begin, else the one-line message that ends
// the program with exit status 1.
std::string start_up(game& g, const game_options& options = {});

// Closes the streams and releases everything start-up made.
void shut_down(game& g);

}  // namespace sf
