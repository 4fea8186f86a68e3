// The weapon level: every eighth capsule the ship collects raises it by one,
// up to 2. At the top level the count goes on but is never looked at again.
#pragma once

#include <cstdint>

#include "game/play_state.h"

namespace sf {

constexpr int32_t capsules_per_level = 8;
constexpr int8_t top_power = 2;

// A capsule touched the ship.
inline void collect_capsule(play_state& g) {
    g.power_counter += 1;
    if (g.power < top_power && g.power_counter >= capsules_per_level) {
        g.power += 1;
        g.power_counter = 0;
    }
}

}  // namespace sf
