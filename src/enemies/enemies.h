// The enemies' phases: the enemy pass with one step per kind, each a function
// of a record's index in enemies, and the enemy shots.
#pragma once

#include <cstdint>

#include "game/game.h"

namespace sf {

// An enemy shot meets the ship when it lies less than this far from the
// ship's corner on both axes.
inline constexpr int32_t enemy_shot_reach = 12;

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
