// The sizes of the game's picture and of what is drawn on it: one name for
// each, wherever the frame is drawn, shown or written.
#pragma once

namespace sf {

constexpr int screen_w = 320;  // the frame: 320x200 pixels, 256 colours
constexpr int screen_h = 200;
constexpr int tile_size = 16;    // a background tile, and the shots' pictures
constexpr int sprite_size = 32;  // the ship, and most enemies' pictures

}  // namespace sf
