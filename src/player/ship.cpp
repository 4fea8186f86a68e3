// The ship: movement by the arrow keys, the weapon level that capsules
// raise, and its sprite, which is the last thing drawn in a frame.
#include "player/player.h"

namespace sf {

namespace {
constexpr int32_t ship_step = 2;
constexpr int32_t ship_size = 32;
constexpr int32_t capsules_per_level = 8;
constexpr int8_t top_power = 2;
}  // namespace

// Four separate tests in a fixed order, each on the position the tests
// before it left: with opposite arrows held, right (or down) moves first, so
// at the right or bottom edge the pair steps back by 2.
void move_ship(game& g) {
    platform& p = g.plat;
    if (p.key_held(key::right) && g.posx < ship_limit_x) g.posx += ship_step;
    if (p.key_held(key::down) && g.posy < ship_limit_y) g.posy += ship_step;
    if (p.key_held(key::left) && g.posx > 0) g.posx -= ship_step;
    if (p.key_held(key::up) && g.posy > 0) g.posy -= ship_step;
}

// One capsule more; every eighth raises the weapon level, up to 2. At the
// top level the count goes on but is never looked at again.
void collect_capsule(game& g) {
    g.power_counter += 1;
    if (g.power < top_power && g.power_counter >= capsules_per_level) {
        g.power += 1;
        g.power_counter = 0;
    }
}

// The image of the weapon level, at the ship's position.
void draw_ship(game& g) {
    size_t which = g.power > 1 ? 2 : g.power == 1 ? 1 : 0;
    g.plat.draw_sprite(g.ship_image[which], g.posx, g.posy, ship_size, ship_size);
}

}  // namespace sf
