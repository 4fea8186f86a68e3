// The pass over the enemies' shots: move, drop past the bottom, hit the ship,
// draw. After a removal the draw shows the shot that has moved down into the
// slot, unmoved; the pass then goes on with the next.
//
// There is no limit at the top or at the sides: every enemy shot falls
// (dy >= 1), so one fired far above the screen comes back down and can still
// hit the ship. A record that has left upward for good (a hoverer with dy
// -128) fires on for ever, and its shots, each taking longer than the last to
// fall back, fill the table in step with the time played.
#include "enemies/common.h"
#include "enemies/enemies.h"
#include "game/screen.h"

namespace sf {
namespace {

void draw_enemy_shot(game& g, const shot_record& s) {
    draw_sprite(g, bullet_image(3), wrapping_add(s.x, 8), s.y, tile_size, tile_size);
}

}  // namespace

void update_enemy_shots(game& g) {
    g.enemy_shots.pass(
        [&g](int32_t a) {
            shot_record& s = g.enemy_shots[a];
            s.y = wrapping_add(s.y, s.dy);
            s.x = wrapping_add(s.x, s.dx);
            if (s.y > screen_h) s.dead = 255;
            int32_t ddx = wrapping_sub(s.x, g.posx);
            int32_t ddy = wrapping_sub(s.y, g.posy);
            if (-enemy_shot_reach < ddx && ddx < enemy_shot_reach && -enemy_shot_reach < ddy &&
                ddy < enemy_shot_reach) {
                s.dead = 255;
                g.death = 1;
            }
            if (s.dead == 255) return true;
            draw_enemy_shot(g, s);
            return false;
        },
        // After a removal the shot that moves into its slot is drawn, unmoved.
        [&g](int32_t a) { draw_enemy_shot(g, g.enemy_shots[a]); }, [&g] { return frame_abandoned(g); });
}

}  // namespace sf
