#include "enemies/common.h"
#include "enemies/enemies.h"

namespace sf {

bool touches_ship(const game& g, const enemy_record& e, int32_t half_width, int32_t half_height) {
    // Signed differences of the two top-left corners, both bounds strict.
    int32_t ddx = wrapping_sub(e.x, g.posx);
    int32_t ddy = wrapping_sub(e.y, g.posy);
    return -half_width < ddx && ddx < half_width && -half_height < ddy && ddy < half_height;
}

// Every record once per frame, in table order. The kind tests are ten
// separate tests, not a choice of one: a step that turns its record into an
// explosion (255) hands it on to update_explosion in the same visit.
void update_enemies(game& g) {
    using kind_step = void (*)(game&, int32_t);
    static constexpr struct { uint8_t kind; kind_step step; } kind_steps[] = {
        {0, update_capsule},    // drifts; collected when it touches the ship
        {1, update_bouncer},    // straight line, turns at the sides
        {2, update_hoverer},    // bounces in the top band, drops shots
        {3, update_diver},      // falls faster and faster
        {4, update_twin_gun},   // 64 wide, at the top edge, pattern and bursts
        {5, update_sweeper},    // comes down, then sweeps toward the ship
        {6, update_weaver},     // weaves on a 64-frame cycle
        {7, update_looper},     // a closed loop of 225 frames
        {8, update_escort},     // on the player's side, for 256 frames
        {255, update_explosion},
    };
    for (int32_t i = 1; i <= g.enemies.count(); ++i) {
        for (const auto& k : kind_steps)
            if (g.enemies[i].kind == k.kind) k.step(g, i);
        if (g.to_be_removed != 0) {
            g.enemies.remove(i);
            g.to_be_removed = 0;
        }
    }
}

}  // namespace sf
