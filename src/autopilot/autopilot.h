// The autopilot: a deterministic player for demos, soak runs and
// play-testing. Each frame it reads the game state and picks the arrows;
// it always holds the space bar and never Escape.
#pragma once

#include "game/game.h"
#include "game/keys.h"

namespace sf {

// The keys to hold in the next frame of g. Looks a short way ahead along
// each of the nine ways the ship can move (the arrows held for the whole
// look-ahead, or for a few frames and then none) by running copies of g's
// play state in the game itself, and takes the safest; among safe ones it
// goes for a capsule, else lines up under an enemy to shoot it, and keeps to
// the lower part of the screen.
key_set autopilot_keys(const game& g);

}  // namespace sf
