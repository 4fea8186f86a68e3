// Kind 255: a destroyed enemy. It drifts on, counts its frames in energy,
// shows four images and after 21 frames becomes a capsule. Every hit from a
// player shot lowers energy and so holds the explosion back by one frame.
#include "enemies/common.h"
#include "enemies/enemies.h"
#include "enemies/kinds.h"

namespace sf {

void update_explosion(game& g, int32_t i) {
    enemy_record& e = g.enemies[i];
    enemy_move(e);
    // A hit that brings the count back to 0 starts the sound again.
    if (e.energy == 0) play_sample(g, sample::explode, 64);
    // Four frames per image; a count below 0 shows the first, 16 on shows nothing.
    if (e.energy < 16) enemy_draw(g, explode_image(e.energy < 0 ? 0 : e.energy / 4), e);
    e.energy = wrapping_add(e.energy, 1);
    // The capsule step comes earlier in the pass, so it first acts in the next frame.
    if (e.energy > 20) e.kind = kind::capsule;
}

}  // namespace sf
