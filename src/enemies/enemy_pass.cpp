#include "enemies/common.h"
#include "enemies/enemies.h"
#include "enemies/kinds.h"

namespace sf {

bool touches_ship(const game& g, const enemy_record& e, int32_t half_width, int32_t half_height) {
    // Signed differences of the two top-left corners, both bounds strict.
    int32_t ddx = wrapping_sub(e.x, g.posx);
    int32_t ddy = wrapping_sub(e.y, g.posy);
    return -half_width < ddx && ddx < half_width && -half_height < ddy && ddy < half_height;
}

// Every record once per frame, in table order. The kind tests are the ten
// rows of the kind table tested one after another, not a choice of one: a
// step that turns its record into an explosion hands it on to
// update_explosion in the same visit.
void update_enemies(game& g) {
    g.enemies.pass(
        [&g](int32_t i) {
            for (const kind_row& k : kinds)
                if (g.enemies[i].kind == k.number) k.step(g, i);
            if (g.to_be_removed == 0) return false;
            g.to_be_removed = 0;
            return true;
        },
        [](int32_t) {}, [&g] { return frame_abandoned(g); });
}

}  // namespace sf
