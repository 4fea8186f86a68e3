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

void update_enemy_shots(game& g) {
    for (int32_t a = 1; a <= g.enemy_shots.count(); ++a) {
        shot_record& s = g.enemy_shots[a];
        s.y = wrapping_add(s.y, s.dy);
        s.x = wrapping_add(s.x, s.dx);
        if (s.y > screen_h) s.dead = 255;
        int32_t ddx = wrapping_sub(s.x, g.posx);
        int32_t ddy = wrapping_sub(s.y, g.posy);
        if (-enemy_shot_reach < ddx && ddx < enemy_shot_reach && -enemy_shot_reach < ddy && ddy < enemy_shot_reach) {
            s.dead = 255;
            g.death = 1;
        }
        if (s.dead == 255) g.enemy_shots.remove(a);  // s is gone from here on
        if (a <= g.enemy_shots.count()) {
            const shot_record& drawn = g.enemy_shots[a];
            draw_sprite(g, bullet_image(3), wrapping_add(drawn.x, 8), drawn.y, tile_size, tile_size);
        }
    }
}

}  // namespace sf
