// Kind 3: falls faster and faster. The speed-up follows the frame counter,
// so every diver gains speed in the same frames.
#include "enemies/common.h"
#include "enemies/enemies.h"
#include "enemies/kinds.h"

namespace sf {

void update_diver(game& g, int32_t i) {
    enemy_record& e = g.enemies[i];
    // dy is a signed byte: 127 + 1 goes round to -128.
    if ((g.counter & 15) == 0) e.dy = static_cast<int8_t>(static_cast<uint8_t>(e.dy) + 1u);
    enemy_move(e);
    if (touches_ship(g, e, kinds[kind::diver])) g.death = 1;
    if (e.energy < 0) enemy_destroyed(e);
    if (e.y > 220) g.to_be_removed = 1;
    enemy_draw(g, enemy_image(kinds[kind::diver].image), e);
}

}  // namespace sf
