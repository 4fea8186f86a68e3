// Every phase of a frame and every enemy kind step, in the order the frame
// runs them. Each phase is one function of the game; each kind step is one
// function of a record's index in enemies.
#pragma once

#include <cstdint>

#include "shell/game.h"

namespace sf {

// Level data.
void run_level_script(game& g);   // every eighth frame
void update_background(game& g);  // scroll when due, then draw every row

// Player.
void move_ship(game& g);
void collect_capsule(game& g);
void fire_weapons(game& g);
void update_shots(game& g);
void update_side_shots(game& g);
void update_fast_shots(game& g);
void draw_ship(game& g);

// Enemies.
void update_enemies(game& g);
bool touches_ship(const game& g, const enemy_record& e, int32_t half_width, int32_t half_height);
void update_capsule(game& g, int32_t i);    // kind 0
void update_bouncer(game& g, int32_t i);    // kind 1
void update_hoverer(game& g, int32_t i);    // kind 2
void update_diver(game& g, int32_t i);      // kind 3
void update_twin_gun(game& g, int32_t i);   // kind 4
void update_sweeper(game& g, int32_t i);    // kind 5
void update_weaver(game& g, int32_t i);     // kind 6
void update_looper(game& g, int32_t i);     // kind 7
void update_escort(game& g, int32_t i);     // kind 8
void update_explosion(game& g, int32_t i);  // kind 255
void update_enemy_shots(game& g);

}  // namespace sf
