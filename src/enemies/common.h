// The rules that the enemy kinds share: moving, turning at the side edges,
// the destroyed test, firing and drawing. Each kind step applies them in its
// own order.
#pragma once

#include <cstdint>

#include "enemies/kinds.h"
#include "game/game.h"
#include "game/screen.h"

namespace sf {

// Positions and timers wrap like the 32-bit numbers they are, so a record
// that drifts for days in one direction never overflows.
inline int32_t wrapping_add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapping_sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// x += dx, y += dy, the steps sign-extended.
inline void enemy_move(enemy_record& e) {
    e.x = wrapping_add(e.x, e.dx);
    e.y = wrapping_add(e.y, e.dy);
}

// Negation of the signed byte: -128 stays -128.
inline int8_t negated(int8_t v) { return static_cast<int8_t>(-static_cast<int>(v)); }

// Turns at the side edges, tested on the position before the move. There is
// no clamp: a record may lie past an edge by up to one step before it turns.
inline void enemy_side_bounce(enemy_record& e) {
    if (e.x < 0 && e.dx < 0) e.dx = negated(e.dx);
    if (e.x > screen_w - sprite_size && e.dx > 0) e.dx = negated(e.dx);
}

// The start of an explosion: the next kind step of the same visit is update_explosion.
inline void enemy_destroyed(enemy_record& e) {
    e.kind = kind::explosion;
    e.energy = 0;
}

// Appends one shot to enemy_shots. Holding a reference into enemies across
// this is fine: only enemy_shots grows.
inline void enemy_fire(game& g, int32_t x, int32_t y, int32_t dx, int32_t dy) {
    shot_record& s = g.enemy_shots[g.enemy_shots.append()];
    s.x = x;
    s.y = y;
    s.dx = dx;
    s.dy = dy;
    s.dead = 0;
}

// The whole picture at the record's position, colour 0 transparent.
inline void enemy_draw(game& g, uint8_t picture_id, const enemy_record& e, int w = sprite_size, int h = sprite_size) {
    draw_sprite(g, picture_id, e.x, e.y, w, h);
}

}  // namespace sf
