#include "autopilot.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace sf {
namespace {

constexpr int look_ahead = 24;      // frames
constexpr int32_t home_y = 136;     // where the ship waits, low on the screen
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

threat enemy_shot(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t counter) {
    return {x, y, dx, dy, 12, 12, 0, 0, counter};
}

// One frame of a threat as the game moves it (the enemy kinds' own rules,
// and the straight flight of shots), with the shots it fires in that frame
// added to fired. A sketch for looking ahead, not the game: where a kind
// looks at the ship, it sees the ship where it is now.
void step(threat& t, int32_t ship_x, std::vector<threat>& fired) {
    switch (t.kind) {
    case 0:  // an enemy shot
        t.y += t.dy;
        t.x += t.dx;
        break;
    case 1:  // bouncer
        if (t.x < 0 && t.dx < 0) t.dx = negated(t.dx);
        if (t.x > 288 && t.dx > 0) t.dx = negated(t.dx);
        t.x += t.dx, t.y += t.dy;
        break;
    case 2:  // hoverer: a shot every 64 frames
        t.timer += 1;
        if (t.y > 75 && t.dy > 0) t.dy = negated(t.dy);
        if (t.y < 0 && t.dy < 0) t.dy = negated(t.dy);
        if (t.x > 288 && t.dx > 0) t.dx = negated(t.dx);
        if (t.x < 0 && t.dx < 0) t.dx = negated(t.dx);
        t.x += t.dx, t.y += t.dy;
        if ((t.timer & 63) == 0) fired.push_back(enemy_shot(t.x, t.y + 16, 0, 2, t.counter));
        break;
    case 3:  // diver
        if ((t.counter & 15) == 0) t.dy = static_cast<int8_t>(t.dy + 1);
        t.x += t.dx, t.y += t.dy;
        break;
    case 4: {  // twin gun, held at the top: its fire pattern and its bursts
        if (t.x > 288 && t.dx > 0) t.dx = negated(t.dx);
        if (t.x < 0 && t.dx < 0) t.dx = negated(t.dx);
        t.x += t.dx;
        t.y = 0;
        static constexpr int32_t pattern[6][2] = {{0, 2}, {32, -2}, {0, 1}, {32, -1}, {0, 0}, {32, 0}};
        uint32_t phase = static_cast<uint32_t>(t.counter) % 128;
        bool shot = phase <= 10 && phase % 2 == 0;
        int32_t offset = shot ? pattern[phase / 2][0] : 0, dx = shot ? pattern[phase / 2][1] : 0;
        if (t.x - ship_x > -20 && t.x - ship_x < 20 && t.timer == 0) t.timer = 1;
        if (t.timer > 0) t.timer += 1;
        if (t.timer > 64) shot = true, offset = (t.counter & 1) == 0 ? -8 : 40, dx = 0;
        if (t.timer > 128) t.timer = 0;
        if (shot) fired.push_back(enemy_shot(t.x + offset, 8, dx, 4, t.counter));
        break;
    }
    case 5:  // sweeper: comes down, sweeps toward the ship, a shot every 32 frames
        t.timer += 1;
        if (t.y > 168 && t.dy != 0) t.dy = 0, t.dx = ship_x < t.x ? -2 : 2;
        t.x += t.dx, t.y += t.dy;
        if ((t.timer & 31) == 0) fired.push_back(enemy_shot(t.x, t.y, t.x - ship_x <= 0 ? 2 : -2, 1, t.counter));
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
    case 7: {  // looper: pairs of shots on the way down
        int32_t s = 2 - t.dy;
        if (t.timer <= 63) t.y += 2;
        else if (t.timer <= 95) t.x += s;
        else if (t.timer <= 127) t.x += s, t.y -= 2;
        else if (t.timer <= 159) t.y -= 2;
        else if (t.timer <= 223) t.x -= s;
        if (t.timer <= 63 && t.timer % 8 == 0) {
            fired.push_back(enemy_shot(t.x - 10, t.y, 0, 4, t.counter));
            fired.push_back(enemy_shot(t.x + 13, t.y, 0, 4, t.counter));
        }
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

// A plan: hold one pair of arrows for some frames, then another pair (or
// none) for the rest of the look-ahead. Only its first frame is played: the
// next frame plans afresh.
struct plan {
    int mx1, my1;  // -1, 0 or +1 on each axis
    int frames;    // of the first leg
    int mx2, my2;
};

constexpr int ways[9][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// Standing still first, so that a tie keeps the ship where it is.
std::vector<plan> all_plans() {
    std::vector<plan> plans;
    for (const auto& a : ways) plans.push_back({a[0], a[1], look_ahead, 0, 0});
    for (int frames : {3, 7, 12})
        for (const auto& a : ways)
            for (const auto& b : ways)
                if (a[0] != b[0] || a[1] != b[1]) plans.push_back({a[0], a[1], frames, b[0], b[1]});
    return plans;
}

// One frame of a plan, as move_ship moves the ship.
void ship_step(const plan& p, int t, int32_t& x, int32_t& y) {
    int mx = t <= p.frames ? p.mx1 : p.mx2;
    int my = t <= p.frames ? p.my1 : p.my2;
    x = std::clamp<int32_t>(x + 2 * mx, 0, ship_max_x);
    y = std::clamp<int32_t>(y + 2 * my, 0, ship_max_y);
}

// The capsule to go for: the nearest of those that the ship can still reach
// before they drift out of its reach.
const enemy_record* chosen_capsule(const game& g) {
    const enemy_record* best = nullptr;
    int32_t best_distance = 0;
    for (int32_t i = 1; i <= g.enemies.count(); ++i) {
        const enemy_record& e = g.enemies[i];
        if (e.kind != 0 || e.x < -16 || e.x > 304) continue;
        if (e.y < highest_y - 60 && e.dy <= 0) continue;  // high up and not coming down
        // Frames until it passes the lowest point where the ship can touch it.
        int32_t left = e.dy > 0 ? (ship_max_y + 19 - e.y) / e.dy : 10000;
        // Frames the ship needs, two pixels a frame on each axis at once.
        int32_t reach = std::max(std::abs(e.x - g.posx), std::abs(std::max(e.y, highest_y) - g.posy)) / 2;
        if (left < 0 || reach > left + 10) continue;
        int32_t distance = std::abs(e.x - g.posx) + std::abs(e.y - g.posy);
        if (best == nullptr || distance < best_distance) best = &e, best_distance = distance;
    }
    return best;
}

// Where to stand to shoot an enemy: under it, or for a twin gun under the
// right half of its body, which its shots hit but its burst does not see.
int32_t firing_x(const enemy_record& e) { return e.kind == 4 ? e.x + 24 : e.x; }

// The enemy to line up under: the one nearest the ship's column.
const enemy_record* chosen_target(const game& g) {
    const enemy_record* best = nullptr;
    for (int32_t i = 1; i <= g.enemies.count(); ++i) {
        const enemy_record& e = g.enemies[i];
        if (e.kind < 1 || e.kind > 7 || e.y < -32 || e.y > g.posy - 24 || e.x < -16 || e.x > 304) continue;
        if (e.kind == 4 && e.timer > 0) continue;  // not under a twin gun that is bursting
        if (best == nullptr || std::abs(firing_x(e) - g.posx) < std::abs(firing_x(*best) - g.posx)) best = &e;
    }
    return best;
}

// Places that will be dangerous beyond the look-ahead: near a twin gun that
// is bursting (its shots fall from both ends of its body as it moves), the
// sweepers' lane at the bottom, and the sides and the bottom, where the ship
// has no room to get away.
long standing_cost(const game& g, int32_t x, int32_t y) {
    long cost = 0;
    for (int32_t i = 1; i <= g.enemies.count(); ++i) {
        const enemy_record& e = g.enemies[i];
        // A sweeper turns once it is past y 168 and sweeps along there.
        if (e.kind == 5 && y > 146) cost += 300L * (y - 146);
        if (e.kind != 4) continue;
        // Bursting: keep clear of the curtain of shots that it lays along its path.
        if (e.timer > 0 && x > e.x - 40 && x < e.x + 80) cost += 3000;
    }
    // With shots in the air, the sides and the bottom are traps: keep room.
    if (g.enemy_shots.count() > 0) {
        if (x < 24) cost += 60L * (24 - x);
        if (x > ship_max_x - 24) cost += 60L * (x - (ship_max_x - 24));
        if (y > 152) cost += 60L * (y - 152);
    }
    return cost;
}

}  // namespace

key_set autopilot_keys(const game& g) {
    const enemy_record* capsule = chosen_capsule(g);
    const enemy_record* target = capsule == nullptr ? chosen_target(g) : nullptr;
    static const std::vector<plan> plans = all_plans();

    // Where every threat will be in each frame of the look-ahead.
    std::vector<threat> ts = threats_of(g);
    std::vector<std::vector<threat>> ahead(look_ahead + 1);
    std::vector<threat> fired;
    for (int t = 1; t <= look_ahead; ++t) {
        fired.clear();
        for (threat& th : ts) step(th, g.posx, fired);
        // A shot fired in the enemy pass moves in the same frame.
        for (threat& shot : fired) {
            shot.y += shot.dy;
            shot.x += shot.dx;
            shot.counter += 1;
            ts.push_back(shot);
        }
        // Shots past the bottom are gone.
        std::erase_if(ts, [](const threat& th) { return th.kind == 0 && th.y > 200; });
        ahead[static_cast<size_t>(t)] = ts;
    }

    // Where the ship should be heading: a capsule, where it will drift to;
    // else under the enemy to shoot, low on the screen.
    bool have_goal = capsule != nullptr || target != nullptr;
    int32_t goal_x = 0, goal_y = home_y;
    if (capsule != nullptr) {
        goal_x = capsule->x + capsule->dx * look_ahead / 2;
        goal_y = std::clamp(capsule->y + capsule->dy * look_ahead / 2, highest_y, ship_max_y);
    } else if (target != nullptr) {
        goal_x = firing_x(*target);
    }
    const long pull_y = capsule != nullptr ? 20 : 10;

    long best_score = 0;
    const plan* best = &plans.front();
    for (const plan& p : plans) {
        long danger = 0;
        long distance = 0;  // to the goal, summed over the frames: the sooner there, the better
        int32_t x = g.posx, y = g.posy;
        for (int t = 1; t <= look_ahead; ++t) {
            ship_step(p, t, x, y);
            // Pixels to spare outside the nearest contact box; below 0 is a hit.
            int32_t spare = 1000;
            bool starts_burst = false;
            for (const threat& th : ahead[static_cast<size_t>(t)]) {
                spare = std::min(spare, std::max(std::abs(th.x - x) - th.hx, std::abs(th.y - y) - th.hy));
                starts_burst |= th.kind == 4 && th.timer == 0 && std::abs(th.x - x) < 24;
            }
            // A twin gun's burst lays a curtain of shots along its path.
            if (starts_burst) danger += 20000 / t;
            // A hit costs a life per frame, however many things hit at once;
            // the sooner, the surer the prediction.
            if (spare < 0) danger += 1000000 / t;
            else if (spare < 6) danger += (6 - spare) * 2000L / t;
            if (have_goal) distance += 20L * std::abs(goal_x - x);
            distance += pull_y * std::abs(goal_y - y);
        }
        // (x, y) is now where the plan leads.
        long score = danger + distance / look_ahead + standing_cost(g, x, y);
        if (score < best_score || &p == &plans.front()) best_score = score, best = &p;
    }

    key_set keys = key_bit(key::space);
    if (best->mx1 < 0) keys |= key_bit(key::left);
    if (best->mx1 > 0) keys |= key_bit(key::right);
    if (best->my1 < 0) keys |= key_bit(key::up);
    if (best->my1 > 0) keys |= key_bit(key::down);
    return keys;
}

}  // namespace sf
