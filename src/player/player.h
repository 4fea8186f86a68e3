// The player's phases: the ship, its weapons and its three kinds of shots.
#pragma once

#include "game/game.h"
#include "game/screen.h"

namespace sf {

// The ship's top-left corner keeps within these, so its 32x32 sprite stays
// wholly on the screen.
inline constexpr int32_t ship_limit_x = screen_w - sprite_size;  // 288
inline constexpr int32_t ship_limit_y = screen_h - sprite_size;  // 168

void move_ship(game& g);
void fire_weapons(game& g);
void update_shots(game& g);
void update_side_shots(game& g);
void update_fast_shots(game& g);
void draw_ship(game& g);

}  // namespace sf
