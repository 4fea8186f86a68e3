// The boxes in which a player shot meets an enemy record. A box is centred
// on the enemy's top-left corner moved right by shift; the shot meets it when
// shift - half_width < ddx < shift + half_width and -half_height < ddy < half_height,
// with ddx, ddy the shot's position minus the enemy's.
#pragma once

#include <cstdint>

#include "enemies/kinds.h"
#include "game/object_table.h"

namespace sf {

struct hit_box {
    int32_t half_width;
    int32_t half_height;
    int32_t shift;
};

// The differences are taken in 64 bits so that no position can overflow them.
inline bool box_met(const hit_box& b, const shot_record& s, const enemy_record& e) {
    int64_t ddx = int64_t{s.x} - e.x;
    int64_t ddy = int64_t{s.y} - e.y;
    return b.shift - b.half_width < ddx && ddx < b.shift + b.half_width &&
           -b.half_height < ddy && ddy < b.half_height;
}

// The twin gun (kind 4) is 64 wide, so its boxes are wider and shifted to its
// middle; the escort (kind 8) flies on the player's side and has an empty box.
inline hit_box straight_shot_box(uint8_t number) {
    if (number == kind::twin_gun) return {30, 20, 16};
    if (number == kind::escort) return {0, 0, 0};
    return {20, 20, 0};
}

inline hit_box fast_shot_box(uint8_t number) {
    if (number == kind::twin_gun) return {38, 20, 16};
    if (number == kind::escort) return {0, 0, 0};
    return {28, 20, 0};
}

// The side shot's second test, the same for every kind, the escort included.
inline constexpr hit_box side_shot_fixed_box{20, 20, 0};

}  // namespace sf
