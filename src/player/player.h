// The player's phases: the ship, its weapons and its three kinds of shots.
#pragma once

#include "game/game.h"

namespace sf {

void move_ship(game& g);
void collect_capsule(game& g);  // a capsule touched the ship: the weapon level goes up
void fire_weapons(game& g);
void update_shots(game& g);
void update_side_shots(game& g);
void update_fast_shots(game& g);
void draw_ship(game& g);

}  // namespace sf
