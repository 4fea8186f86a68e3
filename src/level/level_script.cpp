// The level script "data.dat": one code at a time, read in every eighth
// frame. A run acts on any number of spawn codes and then on one other code.
#include "level/level.h"
#include "level/level_decoder.h"

namespace sf {
namespace {

void spawn_enemy(game& g, const spawn_record& s) {
    enemy_record e;
    e.kind = s.kind;
    e.x = s.x;
    e.dx = s.dx;
    e.dy = s.dy;
    e.energy = s.energy;
    e.y = 0;
    e.timer = 0;
    g.enemies[g.enemies.append()] = e;
}

}  // namespace

bool level_over(const play_state& g) {
    return g.level_file.at_end() && g.wait_for_next_code == 0 && g.wait_for_enemies == 0 && g.enemies.count() == 0 &&
           g.enemy_shots.count() == 0;
}

void run_level_script(game& g) {
    if (g.wait_for_next_code != 0) {
        --g.wait_for_next_code;
        return;
    }
    if (g.wait_for_enemies == 1) {
        if (g.enemies.count() == 0) g.wait_for_enemies = 0;
        return;
    }

    for (;;) {
        const script_op op = read_script_op(g.level_file);
        switch (op.type) {
            case script_op_type::speed: g.background_speed = static_cast<uint8_t>(op.value); return;
            case script_op_type::tune:
                if (op.value == 0) play_tune(g, tune::swintro);
                if (op.value == 1) play_tune(g, tune::reckday);
                return;
            case script_op_type::cue: play_sample(g, sample::moan1, 64); return;
            case script_op_type::wait_clear: g.wait_for_enemies = 1; return;
            case script_op_type::wait:
                // n - 1 in 16 bits: n = 0 makes the script sleep 65536 runs. A
                // count cut short by the end of the file reads as -1, giving 65534.
                g.wait_for_next_code = static_cast<uint16_t>((op.cut_short ? -1 : op.value) - 1);
                return;
            case script_op_type::spawn: spawn_enemy(g, op.spawn); break;
            // 255, like every code but a spawn, ends the run.
            case script_op_type::end:
            case script_op_type::nothing: return;
        }
    }
}

}  // namespace sf
