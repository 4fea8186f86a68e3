// The level script "data.dat": one byte code at a time, read in every eighth
// frame. A run acts on any number of spawn codes and then on one other code.
#include "level/level_codes.h"
#include "level/level.h"

namespace sf {
namespace {

// Two bytes, high first.
int32_t read_big_endian(level_stream& r) {
    int32_t high = r.read();
    int32_t low = r.read();
    return 256 * high + low;
}

// The seven bytes after a spawn code: kind, x (2), dx, dy, energy (2).
void spawn_enemy(game& g) {
    level_stream& r = g.level_file;
    enemy_record e;
    e.kind = r.read();
    e.x = read_big_endian(r);
    e.dx = static_cast<int8_t>(r.read());
    e.dy = static_cast<int8_t>(r.read());
    e.energy = read_big_endian(r);
    e.y = 0;
    e.timer = 0;
    g.enemies[g.enemies.append()] = e;
}

}  // namespace

void run_level_script(game& g) {
    if (g.wait_for_next_code != 0) {
        --g.wait_for_next_code;
        return;
    }
    if (g.wait_for_enemies == 1) {
        if (g.enemies.count() == 0) g.wait_for_enemies = 0;
        return;
    }

    // Each test looks at the current byte as the tests before it left it:
    // only the tune selector of 250 replaces it, so 250 followed by 251 to
    // 255 acts as that code too.
    for (;;) {
        uint8_t current = g.level_file.read();
        if (current == code_speed) g.background_speed = g.level_file.read();
        if (current == code_tune) {
            current = g.level_file.read();
            if (current == 0) g.plat.play_tune(g.swintro_mid);
            if (current == 1) g.plat.play_tune(g.reckday_mid);
        }
        if (current == code_cue) g.plat.play_sample(g.moan1_wav, 64);
        if (current == code_wait_clear) {
            g.wait_for_enemies = 1;
            return;
        }
        if (current == code_wait) {
            // n - 1 in 16 bits: n = 0 makes the script sleep 65536 runs. A
            // count cut short by the end of the file reads as -1, giving 65534.
            g.wait_for_next_code = static_cast<uint16_t>(g.level_file.read_or_end() - 1);
            return;
        }
        // 255, like every code but a spawn, ends the run.
        if (current != code_spawn) return;
        spawn_enemy(g);
    }
}

}  // namespace sf
