// Firing: while the space bar is held, each weapon of the current level
// fires on its own frames of the counter. There is no edge detection and no
// latch: a press between two firing frames fires nothing.
#include "player/player.h"

namespace sf {

namespace {

void fire_straight_shot(game& g) {
    if (!key_held(g, key::space) || (g.counter & 7) != 0) return;
    play_sample(g, sample::blast0, 32);
    shot_record& s = g.shots[g.shots.append()];
    s = shot_record{g.posx, g.posy, 0, -4, 0};
}

// Two shots that start 28 pixels apart and cross above the ship. Both
// records come from one growth of the table; only every third pair sounds.
void fire_side_pair(game& g) {
    if (!key_held(g, key::space) || (g.counter & 15) != 0 || g.power < 1) return;
    if (static_cast<uint32_t>(g.counter) % 48 == 0) play_sample(g, sample::blast1, 64);
    int32_t first = g.side_shots.append(2);
    g.side_shots[first] = shot_record{g.posx - 14, g.posy + 8, +1, -6, 0};
    g.side_shots[first + 1] = shot_record{g.posx + 14, g.posy + 8, -1, -6, 0};
}

// The sideways step is fixed by the arrows held at the moment of firing;
// left wins over right.
void fire_fast_shot(game& g) {
    if (!key_held(g, key::space) || (g.counter & 7) != 0 || g.power < 2) return;
    play_sample(g, sample::blast2, 32);
    int32_t dx = key_held(g, key::left) ? -4 : key_held(g, key::right) ? +4 : 0;
    shot_record& s = g.fast_shots[g.fast_shots.append()];
    s = shot_record{g.posx - 10, g.posy + 4, dx, -12, 0};
}

}  // namespace

void fire_weapons(game& g) {
    fire_straight_shot(g);
    fire_side_pair(g);
    fire_fast_shot(g);
}

}  // namespace sf
