// Kind 7, the looper: a closed loop of 225 updates (down, across while
// climbing, up, and back), firing pairs of shots straight down while it
// descends. It has no screen limits and leaves only as an explosion.
#include "enemies/common.h"
#include "enemies/enemies.h"
#include "enemies/kinds.h"

namespace sf {

void update_looper(game& g, int32_t i) {
    enemy_record& e = g.enemies[i];

    // Every phase test uses the timer as it was at the start of the update.
    const int32_t s = 2 - e.dy;
    const int32_t t = e.timer;
    if (t >= 0 && t <= 63) {
        e.y += 2;
    } else if (t >= 64 && t <= 95) {
        e.x += s;
    } else if (t >= 96 && t <= 127) {
        e.x += s;
        e.y -= 2;
    } else if (t >= 128 && t <= 159) {
        e.y -= 2;
    } else if (t >= 160 && t <= 223) {
        e.x -= s;
    }

    // A pair straight down, the left shot first, so the two lie in neighbouring slots.
    if (t <= 63 && (t & 7) == 0) {
        enemy_fire(g, e.x - 10, e.y, 0, 4);
        enemy_fire(g, e.x + 13, e.y, 0, 4);
    }

    if (++e.timer > 224) e.timer = 0;

    if (touches_ship(g, e, kinds[kind::looper])) g.death = 1;
    if (e.energy <= 0) enemy_destroyed(e);
    enemy_draw(g, enemy_image(kinds[kind::looper].image), e);
}

}  // namespace sf
