// Kind 0: what an explosion leaves behind. It drifts on with the step of the
// enemy it came from; the ship collects it by touching it.
#include "enemies/common.h"
#include "enemies/enemies.h"
#include "enemies/kinds.h"
#include "game/weapon_level.h"

namespace sf {

void update_capsule(game& g, int32_t i) {
    enemy_move(g.enemies[i]);
    if (touches_ship(g, g.enemies[i], kinds[kind::capsule])) {
        g.to_be_removed = 1;
        collect_capsule(g);
    }
    // Read again: the record is not held across the player's code.
    const enemy_record& e = g.enemies[i];
    if (e.y > 220 || e.y < -20 || e.x < -20 || e.x > 340) g.to_be_removed = 1;
    enemy_draw(g, enemy_image(kinds[kind::capsule].image), e);
}

}  // namespace sf
