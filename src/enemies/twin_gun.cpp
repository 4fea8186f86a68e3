// Kind 4: a 64x32 gun held at the top edge. It sweeps from side to side,
// fires a fan of six shots at the start of every 128 frames, and answers a
// ship that comes under its left edge with a long burst from its two guns.
#include "enemies/common.h"
#include "enemies/enemies.h"
#include "enemies/kinds.h"

namespace sf {

namespace {

struct shot_decision {
    bool fire = false;
    int32_t offset = 0;  // from the gun's x
    int32_t dx = 0;
};

// The fan, by counter mod 128: alternately the left and the right half of the body.
shot_decision pattern_shot(int32_t counter) {
    switch (static_cast<uint32_t>(counter) % 128u) {
        case 0: return {true, 0, 2};
        case 2: return {true, 32, -2};
        case 4: return {true, 0, 1};
        case 6: return {true, 32, -1};
        case 8: return {true, 0, 0};
        case 10: return {true, 32, 0};
        default: return {};
    }
}

}  // namespace

void update_twin_gun(game& g, int32_t i) {
    enemy_record& e = g.enemies[i];
    e.y = 0;
    enemy_side_bounce(e);
    e.x = wrapping_add(e.x, e.dx);

    // Each rule that applies replaces the decision of the ones before it.
    shot_decision shot = pattern_shot(g.counter);
    int32_t ddx = wrapping_sub(e.x, g.posx);
    if (-20 < ddx && ddx < 20 && e.timer == 0) e.timer = 1;
    if (e.timer > 0) e.timer += 1;
    // timer 65 to 129: one burst shot per frame, the muzzles taking turns.
    if (e.timer > 64) shot = {true, (g.counter & 1) == 0 ? -8 : 40, 0};
    if (e.timer > 128) e.timer = 0;
    if (shot.fire) enemy_fire(g, wrapping_add(e.x, shot.offset), e.y + 8, shot.dx, 4);

    if (touches_ship(g, e, kinds[kind::twin_gun])) g.death = 1;
    if (e.energy < 0) {
        enemy_destroyed(e);
        e.timer = 0;
    }
    enemy_draw(g, enemy_image(kinds[kind::twin_gun].image), e, 64, 32);
    if (e.timer > 0) {
        draw_sprite(g, enemy_image(twin_gun_gun_image), e.x, e.y + 8, 16, 16);
        draw_sprite(g, enemy_image(twin_gun_gun_image), wrapping_add(e.x, 47), e.y + 8, 16, 16);
    }
}

}  // namespace sf
