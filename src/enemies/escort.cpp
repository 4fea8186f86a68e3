// Kind 8, the escort: on the player's side. It rises from below the screen,
// bounces between the side edges and fires straight shots into the ship's
// own shots for 256 updates, then explodes. It never touches the ship.
#include "enemies/common.h"
#include "enemies/enemies.h"
#include "enemies/kinds.h"

namespace sf {

void update_escort(game& g, int32_t i) {
    enemy_record& e = g.enemies[i];

    // A timer of 0 means it has not been updated yet: it enters below the bottom edge.
    if (e.timer == 0) {
        e.y = 220;
        e.timer = 1;
    }

    // The shot leaves from where the escort was, before this update's move.
    if ((e.timer & 7) == 0) {
        play_sample(g, sample::blast0, 32);
        shot_record& s = g.shots[g.shots.append()];
        s = {e.x - 1, e.y, 0, -4, 0};
    }

    enemy_side_bounce(e);
    enemy_move(e);

    // Its age ends it; the explosion starts from whatever energy it carries.
    if (++e.timer > 256) e.kind = kind::explosion;
    enemy_draw(g, enemy_image(kinds[kind::escort].image), e);
}

}  // namespace sf
