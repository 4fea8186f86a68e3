// Kind 6, the weaver: a 64-update cycle of coming down and swinging to one
// side and back, with its second image while it swings. Touching the ship
// costs it one energy as well.
#include "enemies/common.h"
#include "enemies/enemies.h"
#include "enemies/kinds.h"

namespace sf {

namespace {

// The swinging phases of the cycle, for the timer from 0 to 63 as it is
// after the update (and, for the movement, 1 to 64 before the wrap).
bool weaver_sideways(int32_t timer) { return (timer >= 10 && timer <= 25) || (timer >= 42 && timer <= 57); }

}  // namespace

void update_weaver(game& g, int32_t i) {
    enemy_record& e = g.enemies[i];
    ++e.timer;

    // dy is the speed of every movement; each swing climbs back half of it,
    // the division truncating toward zero as C++'s does.
    const int32_t d = e.dy;
    const int32_t h = d / 2;
    const int32_t t = e.timer;
    if (t >= 10 && t <= 25) {
        e.x += d;
        e.y -= h;
    } else if (t >= 42 && t <= 57) {
        e.x -= d;
        e.y -= h;
    } else if (t >= 1 && t <= 64) {
        e.y += d;
    }
    if (e.timer > 63) e.timer = 0;

    if (touches_ship(g, e, kinds[kind::weaver])) {
        g.death = 1;
        --e.energy;
    }
    if (e.energy <= 0) enemy_destroyed(e);
    if (e.y > 240 || e.y < -40 || e.x < -40 || e.x > 360) g.to_be_removed = 1;
    const int image = weaver_sideways(e.timer) ? weaver_sideways_image : kinds[kind::weaver].image;
    enemy_draw(g, enemy_image(image), e);
}

}  // namespace sf
