#include "shell/frame_loop.h"

#include "enemies/enemies.h"
#include "level/level.h"
#include "player/player.h"

namespace sf {
namespace {

void clear_frame(game& g) { g.plat.clear_frame(); }

// The level script runs every eighth frame.
void level_script_when_due(game& g) {
    if ((g.counter & 7) == 0) run_level_script(g);
}

// The ship is the last drawing of the frame.
void draw_ship_last(game& g) {
    draw_ship(g);
    if (g.observer != nullptr) g.observer->frame_drawn(g);
}

void show_frame(game& g) {
    // The counter wraps like the 32-bit number it is, after about a year of play.
    g.counter = static_cast<int32_t>(static_cast<uint32_t>(g.counter) + 1u);
    g.plat.wait_retrace();
    g.plat.show_frame();
}

}  // namespace

const std::array<frame_phase, 12> frame_phases = {{
    {"clear", clear_frame},
    {"level script", level_script_when_due},
    {"background", update_background},
    {"move ship", move_ship},
    {"enemies", update_enemies},
    {"fire", fire_weapons},
    {"shots", update_shots},
    {"side shots", update_side_shots},
    {"fast shots", update_fast_shots},
    {"enemy shots", update_enemy_shots},
    {"draw ship", draw_ship_last},
    {"copy to screen", show_frame},
}};

frame_result run_frame(game& g, phase_watcher* watcher) {
    platform& p = g.plat;
    if (p.key_held(key::esc) || p.close_requested()) return frame_result::escape;
    if (g.observer != nullptr) g.observer->frame_begins(g);

    for (size_t i = 0; i < frame_phases.size(); ++i) {
        frame_phases[i].run(g);
        if (watcher != nullptr) watcher->phase_done(i);
    }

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
