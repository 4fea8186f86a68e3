// The game's frame, which every platform shows: 320x200 palette indices.
#pragma once

namespace sf {

constexpr int frame_width = 320;
constexpr int frame_height = 200;

}  // namespace sf
