// Kind 2: bounces inside the top band of the screen (y 0 to 75) and drops a
// slow shot straight down on every 64th visit.
#include "enemies/common.h"
#include "enemies/enemies.h"
#include "enemies/kinds.h"

namespace sf {

void update_hoverer(game& g, int32_t i) {
    enemy_record& e = g.enemies[i];
    e.timer = wrapping_add(e.timer, 1);
    // Every turn is tested on the position of the previous frame.
    if (e.y > 75 && e.dy > 0) e.dy = negated(e.dy);
    if (e.y < 0 && e.dy < 0) e.dy = negated(e.dy);
    if (e.x > 288 && e.dx > 0) e.dx = negated(e.dx);
    if (e.x < 0 && e.dx < 0) e.dx = negated(e.dx);
    enemy_move(e);
    // The timer is raised before this test, so the first shot comes in the 64th visit.
    if ((e.timer & 63) == 0) enemy_fire(g, e.x, wrapping_add(e.y, 16), 0, 2);
    if (touches_ship(g, e, kinds[kind::hoverer])) g.death = 1;
    if (e.energy < 0) {
        enemy_destroyed(e);
        e.timer = 0;
    }
    enemy_draw(g, enemy_image(kinds[kind::hoverer].image), e);
}

}  // namespace sf
