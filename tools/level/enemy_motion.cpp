#include "enemy_motion.h"

namespace sf::level {

namespace {

struct body {
    int32_t x, y;
    uint8_t kind;
    int8_t dx, dy;
    int32_t energy, timer;
};

int8_t negated(int8_t v) { return static_cast<int8_t>(-static_cast<int>(v)); }
int8_t plus_one(int8_t v) { return static_cast<int8_t>(static_cast<uint8_t>(v) + 1); }

void side_bounce(body& b) {
    if (b.x < 0 && b.dx < 0) b.dx = negated(b.dx);
    if (b.x > 288 && b.dx > 0) b.dx = negated(b.dx);
}

// The ship where it starts; only a sweeper's turn reads it.
constexpr int32_t ship_x = 160;

bool on_screen(const body& b) {
    const int32_t w = b.kind == 4 ? 64 : 32;
    return b.x > -w && b.x < 320 && b.y > -32 && b.y < 200;
}

// Where a shot of the player can meet the record: the ship stays within
// x 0..288, y 0..168; straight shots fly up from there, side shots drift
// about 34 pixels aside and fast shots about 60 before they leave at the
// top, and each hit box reaches about 20 to 54 pixels around the shot.
bool shootable(const body& b) {
    if (b.kind == 4) return b.x > -124 && b.x < 360;
    return b.x > -98 && b.x < 366 && b.y > -46 && b.y < 196;
}

// A capsule is collected by touching the ship.
bool collectable(const body& b) { return b.x > -20 && b.x < 308 && b.y > -20 && b.y < 188; }

// One frame of the kind step, without the ship and its shots. True when the
// record leaves the table in this frame.
bool step(body& b, int32_t counter) {
    switch (b.kind) {
        case 0:
            b.x += b.dx;
            b.y += b.dy;
            return b.y > 220 || b.y < -20 || b.x < -20 || b.x > 340;
        case 1:
            side_bounce(b);
            b.x += b.dx;
            b.y += b.dy;
            return b.y > 220;
        case 2:
            ++b.timer;
            if (b.y > 75 && b.dy > 0) b.dy = negated(b.dy);
            if (b.y < 0 && b.dy < 0) b.dy = negated(b.dy);
            if (b.x > 288 && b.dx > 0) b.dx = negated(b.dx);
            if (b.x < 0 && b.dx < 0) b.dx = negated(b.dx);
            b.x += b.dx;
            b.y += b.dy;
            return false;
        case 3:
            if ((counter & 15) == 0) b.dy = plus_one(b.dy);
            b.x += b.dx;
            b.y += b.dy;
            return b.y > 220;
        case 4:
            b.y = 0;
            side_bounce(b);
            b.x += b.dx;
            return false;
        case 5:
            ++b.timer;
            if (b.y > 168 && b.dy != 0) {
                b.dy = 0;
                b.dx = ship_x < b.x ? -2 : 2;
            }
            b.x += b.dx;
            b.y += b.dy;
            return b.x < -20 || b.x > 340;
        case 6: {
            ++b.timer;
            const int32_t d = b.dy;
            const int32_t h = d / 2;
            if (b.timer <= 9 || (b.timer >= 26 && b.timer <= 41) || b.timer >= 58) {
                b.y += d;
            } else if (b.timer <= 25) {
                b.x += d;
                b.y -= h;
            } else {
                b.x -= d;
                b.y -= h;
            }
            if (b.timer > 63) b.timer = 0;
            return b.y > 240 || b.y < -40 || b.x < -40 || b.x > 360;
        }
        case 7: {
            const int32_t s = 2 - b.dy;
            const int32_t t = b.timer;
            if (t <= 63) b.y += 2;
            else if (t <= 95) b.x += s;
            else if (t <= 127) { b.x += s; b.y -= 2; }
            else if (t <= 159) b.y -= 2;
            else if (t <= 223) b.x -= s;
            if (++b.timer > 224) b.timer = 0;
            return false;
        }
        case 8:
            if (b.timer == 0) {
                b.y = 220;
                b.timer = 1;
            }
            side_bounce(b);
            b.x += b.dx;
            b.y += b.dy;
            if (++b.timer > 256) {
                b.kind = 255;
                return step(b, counter);
            }
            return false;
        case 255:
            b.x += b.dx;
            b.y += b.dy;
            if (++b.energy > 20) b.kind = 0;
            return false;
        default:
            return false;
    }
}

}  // namespace

motion_summary follow_enemy(const spawn_record& spawn, int32_t spawn_counter) {
    body b{spawn.x, 0, spawn.kind, spawn.dx, spawn.dy, spawn.energy, 0};
    motion_summary m;
    if (is_inert(spawn.kind)) {
        m.frames = motion_frames;
        return m;
    }
    for (int f = 0; f < motion_frames; ++f) {
        const uint8_t kind = b.kind;
        const bool leaves = step(b, spawn_counter + f);
        if (kind == spawn.kind && on_screen(b) && kind != 255) {
            if (!m.in_view) m.first_in_view = f;
            m.in_view = true;
        }
        if (kind >= 1 && kind <= 7 && shootable(b)) {
            m.in_reach = true;
            if (b.dx == 0 && b.dy == 0) m.still_capsule = true;
        }
        if (kind == 0 && collectable(b)) m.in_reach = true;
        if (leaves) {
            m.leaves = true;
            m.frames = f + 1;
            return m;
        }
    }
    m.frames = motion_frames;
    return m;
}

}  // namespace sf::level
