#include "shell/frame_loop.h"

#include "enemies/enemies.h"
#include "level/level.h"
#include "player/player.h"

namespace sf {

frame_result run_frame(game& g) {
    platform& p = g.plat;
    if (p.key_held(key::esc) || p.close_requested()) return frame_result::escape;
    if (g.observer != nullptr) g.observer->frame_begins(g);

    p.clear_frame();
    if ((g.counter & 7) == 0) run_level_script(g);
    update_background(g);
    move_ship(g);
    update_enemies(g);
    fire_weapons(g);
    update_shots(g);
    update_side_shots(g);
    update_fast_shots(g);
    update_enemy_shots(g);
    draw_ship(g);
    if (g.observer != nullptr) g.observer->frame_drawn(g);

    // The counter wraps like the 32-bit number it is, after about a year of play.
    g.counter = static_cast<int32_t>(static_cast<uint32_t>(g.counter) + 1u);
    p.wait_retrace();
    p.show_frame();

    if (g.death == 1) {
        g.your_life -= 1;
        g.death = 0;
        if (g.observer != nullptr) g.observer->life_lost(g);
        if (g.your_life < 0) return frame_result::no_lives_left;
    }
    return frame_result::go_on;
}

frame_result run_frames(game& g) {
    for (;;) {
        frame_result r = run_frame(g);
        if (r != frame_result::go_on) {
            if (g.observer != nullptr) g.observer->game_ends(g, r == frame_result::no_lives_left);
            return r;
        }
    }
}

}  // namespace sf
