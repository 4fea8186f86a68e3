// Kind 1: a straight line that turns at the side edges and leaves at the bottom.
#include "enemies/common.h"
#include "enemies/enemies.h"
#include "enemies/kinds.h"

namespace sf {

void update_bouncer(game& g, int32_t i) {
    enemy_record& e = g.enemies[i];
    enemy_side_bounce(e);
    enemy_move(e);
    if (touches_ship(g, e, kinds[kind::bouncer])) g.death = 1;
    if (e.energy < 0) enemy_destroyed(e);
    if (e.y > 220) g.to_be_removed = 1;
    enemy_draw(g, enemy_image(kinds[kind::bouncer].image), e);
}

}  // namespace sf
