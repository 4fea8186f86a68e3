// The ship: movement by the arrow keys, the weapon level that capsules
// raise, and its sprite, which is the last thing drawn in a frame.
#include "player/player.h"

namespace sf {

namespace {
constexpr int32_t ship_step = 2;
}  // namespace

// Four separate tests in a fixed order, each on the position the tests
// before it left: with opposite arrows held, right (or down) moves first, so
// at the right or bottom edge the pair steps back by 2.
void move_ship(game& g) {
    if (key_held(g, key::right) && g.posx < ship_limit_x) g.posx += ship_step;
    if (key_held(g, key::down) && g.posy < ship_limit_y) g.posy += ship_step;
    if (key_held(g, key::left) && g.posx > 0) g.posx -= ship_step;
    if (key_held(g, key::up) && g.posy > 0) g.posy -= ship_step;
}

// The image of the weapon level, at the ship's position.
void draw_ship(game& g) {
    const int which = g.power > 1 ? 2 : g.power == 1 ? 1 : 0;
    draw_sprite(g, ship_image(which), g.posx, g.posy, sprite_size, sprite_size);
}

}  // namespace sf
