// A hand-made busy level for the benchmarks: waves of every enemy kind
// close together, so that the tables and the screen are full.
#pragma once

#include <cstdint>
#include <vector>

namespace sf::bench {

// The bytes of its level script, "data.dat".
std::vector<uint8_t> busy_level_script();

}  // namespace sf::bench
