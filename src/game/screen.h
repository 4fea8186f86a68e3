// The screen the game draws on: 320x200 pixels, 256 colours.
#pragma once

namespace sf {

constexpr int screen_width = 320;
constexpr int screen_height = 200;
constexpr int sprite_size = 32;  // most enemies' pictures are 32x32

}  // namespace sf
