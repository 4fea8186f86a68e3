#include "autopilot.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace sf {
namespace {

constexpr int look_ahead = 18;      // frames
constexpr int32_t home_y = 150;     // where the ship waits, low on the screen
constexpr int32_t highest_y = 96;   // it chases capsules no higher than this
constexpr int32_t ship_max_x = 288;
constexpr int32_t ship_max_y = 168;

// Something that can hit the ship, moved frame by frame as the game moves it.
struct threat {
    int32_t x, y, dx, dy;
    int32_t hx, hy;   // the contact half-widths of its kind
    uint8_t kind;     // 0 for an enemy shot
    int32_t timer;
    int32_t counter;  // the frame it is at
};

int8_t negated(int32_t v) { return static_cast<int8_t>(-static_cast<int8_t>(v)); }

// One frame of movement of a threat (the enemy kinds' own rules, and the
// straight flight of shots). A sketch for looking ahead, not the game.
void step(threat& t) {
    switch (t.kind) {
    case 0:  // an enemy shot
        t.y += t.dy;
        t.x += t.dx;
        break;
    case 1:  // bouncer
    case 8:
        if (t.x < 0 && t.dx < 0) t.dx = negated(t.dx);
        if (t.x > 288 && t.dx > 0) t.dx = negated(t.dx);
        t.x += t.dx, t.y += t.dy;
        break;
    case 2:  // hoverer
        if (t.y > 75 && t.dy > 0) t.dy = negated(t.dy);
        if (t.y < 0 && t.dy < 0) t.dy = negated(t.dy);
        if (t.x > 288 && t.dx > 0) t.dx = negated(t.dx);
        if (t.x < 0 && t.dx < 0) t.dx = negated(t.dx);
        t.x += t.dx, t.y += t.dy;
        break;
    case 3:  // diver
        if ((t.counter & 15) == 0) t.dy = static_cast<int8_t>(t.dy + 1);
        t.x += t.dx, t.y += t.dy;
        break;
    case 4:  // twin gun, held at the top
        if (t.x > 288 && t.dx > 0) t.dx = negated(t.dx);
        if (t.x < 0 && t.dx < 0) t.dx = negated(t.dx);
        t.x += t.dx;
        t.y = 0;
        break;
    case 5:  // sweeper: the turn toward the ship is left out
        if (t.y > 168 && t.dy != 0) t.dy = 0, t.dx = 2;
        t.x += t.dx, t.y += t.dy;
        break;
    case 6: {  // weaver
        int32_t d = t.dy, h = t.dy / 2;
        t.timer += 1;
        if (t.timer <= 9 || (t.timer >= 26 && t.timer <= 41) || t.timer >= 58) t.y += d;
        else if (t.timer <= 25) t.x += d, t.y -= h;
        else t.x -= d, t.y -= h;
        if (t.timer > 63) t.timer = 0;
        break;
    }
    case 7: {  // looper
        int32_t s = 2 - t.dy;
        if (t.timer <= 63) t.y += 2;
        else if (t.timer <= 95) t.x += s;
        else if (t.timer <= 127) t.x += s, t.y -= 2;
        else if (t.timer <= 159) t.y -= 2;
        else if (t.timer <= 223) t.x -= s;
        t.timer = t.timer >= 224 ? 0 : t.timer + 1;
        break;
    }
    default:
        break;
    }
    t.counter += 1;
}

std::vector<threat> threats_of(const game& g) {
    std::vector<threat> out;
    for (int32_t i = 1; i <= g.enemies.count(); ++i) {
        const enemy_record& e = g.enemies[i];
        int32_t hx = 0, hy = 0;
        switch (e.kind) {
        case 1: hx = 20, hy = 20; break;
        case 2: case 4: case 5: hx = 16, hy = 20; break;
        case 3: case 7: hx = 16, hy = 16; break;
        case 6: hx = 12, hy = 12; break;
        default: continue;  // capsules, the escort, explosions and inert records do not hurt
        }
        out.push_back({e.x, e.y, e.dx, e.dy, hx, hy, e.kind, e.timer, g.counter});
    }
    for (int32_t i = 1; i <= g.enemy_shots.count(); ++i) {
        const shot_record& s = g.enemy_shots[i];
        out.push_back({s.x, s.y, s.dx, s.dy, 12, 12, 0, 0, g.counter});
    }
    return out;
}

struct move {
    int mx, my;  // -1, 0 or +1 on each axis
};
// Standing still first, so that a tie keeps the ship where it is.
constexpr std::array<move, 9> moves = {{
    {0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1},
}};

// The ship after t frames of one move, as move_ship moves it.
void ship_after(const game& g, move m, int t, int32_t& x, int32_t& y) {
    x = std::clamp<int32_t>(g.posx + 2 * m.mx * t, 0, ship_max_x);
    y = std::clamp<int32_t>(g.posy + 2 * m.my * t, 0, ship_max_y);
}

// The capsule to go for: the nearest one that can be reached in the lower part.
const enemy_record* chosen_capsule(const game& g) {
    const enemy_record* best = nullptr;
    int32_t best_distance = 0;
    for (int32_t i = 1; i <= g.enemies.count(); ++i) {
        const enemy_record& e = g.enemies[i];
        if (e.kind != 0 || e.y > 200 || e.x < -16 || e.x > 304) continue;
        if (e.y < highest_y - 60 && e.dy <= 0) continue;  // high up and not coming down
        int32_t distance = std::abs(e.x - g.posx) + std::abs(e.y - g.posy);
        if (best == nullptr || distance < best_distance) best = &e, best_distance = distance;
    }
    return best;
}

// The enemy to line up under: the one nearest the ship's column.
const enemy_record* chosen_target(const game& g) {
    const enemy_record* best = nullptr;
    for (int32_t i = 1; i <= g.enemies.count(); ++i) {
        const enemy_record& e = g.enemies[i];
        if (e.kind < 1 || e.kind > 7 || e.y < -32 || e.y > g.posy || e.x < -16 || e.x > 304) continue;
        if (best == nullptr || std::abs(e.x - g.posx) < std::abs(best->x - g.posx)) best = &e;
    }
    return best;
}

}  // namespace

key_set autopilot_keys(const game& g) {
    std::vector<threat> start = threats_of(g);
    const enemy_record* capsule = chosen_capsule(g);
    const enemy_record* target = capsule == nullptr ? chosen_target(g) : nullptr;

    long best_score = 0;
    move best{0, 0};
    bool first = true;
    for (move m : moves) {
        std::vector<threat> ts = start;
        long danger = 0;
        long goal = 0;
        int32_t x = g.posx, y = g.posy;
        for (int t = 1; t <= look_ahead; ++t) {
            ship_after(g, m, t, x, y);
            for (threat& th : ts) {
                step(th);
                // Pixels to spare outside the contact box; below 0 is a hit.
                int32_t spare = std::max(std::abs(th.x - x) - th.hx, std::abs(th.y - y) - th.hy);
                if (spare < 0) danger += 100000 / t;
                else if (spare < 8) danger += (8 - spare) * 200 / t;
            }
        }
        // (x, y) is now where the move leads.
        if (capsule != nullptr) {
            // The capsule drifts too: aim where it will be.
            int32_t cx = capsule->x + capsule->dx * look_ahead / 2;
            int32_t cy = capsule->y + capsule->dy * look_ahead / 2;
            cy = std::clamp(cy, highest_y, ship_max_y);
            goal += 20L * (std::abs(cx - x) + std::abs(cy - y));
        } else {
            if (target != nullptr) goal += 20L * std::abs(target->x - x);
            goal += 10L * std::abs(home_y - y);
        }
        long score = danger + goal;
        if (first || score < best_score) best_score = score, best = m, first = false;
    }

    key_set keys = key_bit(key::space);
    if (best.mx < 0) keys |= key_bit(key::left);
    if (best.mx > 0) keys |= key_bit(key::right);
    if (best.my < 0) keys |= key_bit(key::up);
    if (best.my > 0) keys |= key_bit(key::down);
    return keys;
}

}  // namespace sf
