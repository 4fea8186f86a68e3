// A moment of a game as the player names it, and as messages show it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sf {

constexpr int64_t frames_per_second = 70;

// The frame of a moment given as seconds ("95", "95.5"), minutes and seconds
// ("1:35", "1:35.5") or a frame number ("6650f"); false when it is none of them.
bool parse_moment(std::string_view text, int64_t& frame);

// "1:35.5" for a frame number.
std::string moment_of(int64_t frame);

}  // namespace sf
