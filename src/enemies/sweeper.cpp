// Kind 5, the sweeper: comes down, turns once into a sideways sweep toward
// the ship when it reaches the bottom band, and drops a slow shot every 32
// updates that drifts toward the ship's side.
#include "enemies/common.h"
#include "enemies/enemies.h"
#include "enemies/kinds.h"

namespace sf {

void update_sweeper(game& g, int32_t i) {
    enemy_record& e = g.enemies[i];
    // A sweeper that never comes down (dx 0, dy 0 or below) is never removed,
    // so its timer must wrap rather than overflow after 2^31 updates.
    e.timer = wrapping_add(e.timer, 1);

    // The turn looks at where it was last frame; once dy is 0 it never turns again.
    if (e.y > 168 && e.dy != 0) {
        e.dy = 0;
        e.dx = g.posx < e.x ? -2 : 2;
    }
    enemy_move(e);

    if ((e.timer & 31) == 0) enemy_fire(g, e.x, e.y, e.x - g.posx <= 0 ? 2 : -2, 1);

    if (touches_ship(g, e, kinds[kind::sweeper])) g.death = 1;
    if (e.energy < 0) {
        enemy_destroyed(e);
        e.timer = 0;
    }
    if (e.x < -20 || e.x > 340) g.to_be_removed = 1;
    enemy_draw(g, enemy_image(kinds[kind::sweeper].image), e);
}

}  // namespace sf
