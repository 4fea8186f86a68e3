// The level tool's moments and sizes as the user writes them on its
// command line: a time of play "1:30", "90" or "12.5", and the map's scale.
#pragma once

#include <cstdint>
#include <string_view>

namespace sf::level {

// The longest time of play a map is asked for.
constexpr int64_t longest_map_seconds = 24 * 3600;

// "M:SS", "M:SS.s…", "S" or "S.s…" (digits only, the seconds of M:SS below
// 60, at most a day) as the frame it starts; false for anything else.
bool parse_play_time(std::string_view text, int64_t& frame);

// A decimal number from low to high ("0.5", "2", "1e-1"); false for NaN,
// an infinity, anything outside, or anything that is not a number.
bool parse_number_between(std::string_view text, double low, double high, double& value);

}  // namespace sf::level
