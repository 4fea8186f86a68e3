// Where a player shot meets an enemy record: the kinds' boxes of the kinds
// table, tested on the differences of the two positions.
#pragma once

#include <cstdint>

#include "enemies/kinds.h"
#include "game/object_table.h"

namespace sf {

// The differences are taken in 64 bits so that no position can overflow them.
inline bool box_met(const hit_box& b, const shot_record& s, const enemy_record& e) {
    int64_t ddx = int64_t{s.x} - e.x;
    int64_t ddy = int64_t{s.y} - e.y;
    return b.shift - b.half_width < ddx && ddx < b.shift + b.half_width &&
           -b.half_height < ddy && ddy < b.half_height;
}

// The side shot's second test, the same for every kind, the escort included.
inline constexpr hit_box side_shot_fixed_box{20, 20, 0};

}  // namespace sf
