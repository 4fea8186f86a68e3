#include "autopilot/autopilot.h"
#include "autopilot/plan_workers.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "enemies/enemies.h"
#include "enemies/kinds.h"
#include "player/player.h"
#include "shell/frame_loop.h"

namespace sf {
namespace {

constexpr int look_ahead = 20;      // frames
constexpr int32_t home_y = 136;     // where the ship waits, low on the screen
constexpr int32_t highest_y = 96;   // it chases capsules no higher than this
constexpr int32_t ship_max_x = ship_limit_x;
constexpr int32_t ship_max_y = ship_limit_y;
constexpr int32_t shot_half_width = enemy_shot_reach;

// A plan: hold one pair of arrows for some frames, then another pair (or
// none) for the rest of the look-ahead. Only its first frame is played: the
// next frame plans afresh.
struct plan {
    int mx1, my1;  // -1, 0 or +1 on each axis
    int frames;    // of the first leg
    int mx2, my2;
};

constexpr int ways[9][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// Standing still first, so that a tie keeps the ship where it is. Besides
// the nine ways held throughout, each way held for a few frames and then
// standing still: a short step aside out of a falling shot's path.
std::vector<plan> all_plans() {
    std::vector<plan> plans;
    for (const auto& a : ways) plans.push_back({a[0], a[1], look_ahead, 0, 0});
    for (int frames : {4, 10})
        for (size_t w = 1; w < 9; ++w) plans.push_back({ways[w][0], ways[w][1], frames, 0, 0});
    return plans;
}

key_set arrows(int mx, int my) {
    key_set keys = key_bit(key::space);
    if (mx < 0) keys |= key_bit(key::left);
    if (mx > 0) keys |= key_bit(key::right);
    if (my < 0) keys |= key_bit(key::up);
    if (my > 0) keys |= key_bit(key::down);
    return keys;
}

// The capsule to go for: the nearest of those that the ship can still reach
// before they drift out of its reach.
const enemy_record* chosen_capsule(const game& g) {
    const enemy_record* best = nullptr;
    int32_t best_distance = 0;
    for (int32_t i = 1; i <= g.enemies.count(); ++i) {
        const enemy_record& e = g.enemies[i];
        if (e.kind != kind::capsule || e.x < -16 || e.x > 304) continue;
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
int32_t firing_x(const enemy_record& e) { return e.kind == kind::twin_gun ? e.x + 24 : e.x; }

// The enemy to line up under: the one nearest the ship's column.
const enemy_record* chosen_target(const game& g) {
    const enemy_record* best = nullptr;
    for (int32_t i = 1; i <= g.enemies.count(); ++i) {
        const enemy_record& e = g.enemies[i];
        if (e.kind < kind::bouncer || e.kind > kind::looper || e.y < -32 || e.y > g.posy - 24 || e.x < -16 ||
            e.x > 304)
            continue;
        if (e.kind == kind::twin_gun && e.timer > 0) continue;  // not under a twin gun that is bursting
        if (best == nullptr || std::abs(firing_x(e) - g.posx) < std::abs(firing_x(*best) - g.posx)) best = &e;
    }
    return best;
}

// Places that will be dangerous beyond the look-ahead: near a twin gun that
// is bursting or about to (its shots fall from both ends of its body as it
// moves), the sweepers' lane at the bottom, and the sides and the bottom,
// where the ship has no room to get away.
long standing_cost(const game& g, int32_t x, int32_t y) {
    long cost = 0;
    for (int32_t i = 1; i <= g.enemies.count(); ++i) {
        const enemy_record& e = g.enemies[i];
        // A sweeper turns once it is past y 168 and sweeps along there.
        if (e.kind == kind::sweeper && y > 146) cost += 300L * (y - 146);
        if (e.kind != kind::twin_gun) continue;
        // Bursting: keep clear of the curtain of shots that it lays along its path.
        if (e.timer > 0 && x > e.x - 40 && x < e.x + 80) cost += 3000;
        // A ship under its left edge sets off a burst.
        if (e.timer == 0 && std::abs(e.x - x) < 24) cost += 2000;
    }
    // With shots in the air, the sides and the bottom are traps: keep room.
    if (g.enemy_shots.count() > 0) {
        if (x < 24) cost += 60L * (24 - x);
        if (x > ship_max_x - 24) cost += 60L * (x - (ship_max_x - 24));
        if (y > 152) cost += 60L * (y - 152);
    }
    return cost;
}

// Pixels to spare between the ship and the nearest thing that can hit it,
// outside that thing's contact box; below 0 it touches.
int32_t spare(const game& g) {
    int32_t least = 1000;
    for (int32_t i = 1; i <= g.enemies.count(); ++i) {
        const enemy_record& e = g.enemies[i];
        const kind_row* k = kind_of(e.kind);
        if (k == nullptr || k->number == kind::capsule || k->half_width == 0) continue;
        least = std::min(least, std::max(std::abs(e.x - g.posx) - k->half_width, std::abs(e.y - g.posy) - k->half_height));
    }
    for (int32_t i = 1; i <= g.enemy_shots.count(); ++i) {
        const shot_record& s = g.enemy_shots[i];
        least = std::min(least, std::max(std::abs(s.x - g.posx), std::abs(s.y - g.posy)) - shot_half_width);
    }
    return least;
}

// The game run on from copies of the play state, drawing and listing
// nothing, with the keys of the plan.
struct look_ahead_game {
    look_ahead_game() { sim.io.keys = &keys; }
    fixed_keys keys;
    game sim;
};

}  // namespace

key_set autopilot_keys(const game& g) {
    const enemy_record* capsule = chosen_capsule(g);
    const enemy_record* target = capsule == nullptr ? chosen_target(g) : nullptr;
    static const std::vector<plan> plans = all_plans();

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

    // Each plan played on a copy of its own, side by side; the scores are
    // then compared in the plans' order, so the choice is the same.
    std::array<long, 32> scores{};
    run_plans(static_cast<int>(plans.size()), [&](int i) {
        thread_local look_ahead_game ahead;
        game& sim = ahead.sim;
        sim.files = g.files;
        const plan& p = plans[static_cast<size_t>(i)];
        sim.state() = g.state();
        long danger = 0;
        long distance = 0;  // to the goal, summed over the frames: the sooner there, the better
        for (int t = 1; t <= look_ahead; ++t) {
            ahead.keys.hold(t <= p.frames ? arrows(p.mx1, p.my1) : arrows(p.mx2, p.my2));
            const int32_t lives = sim.your_life;
            const int8_t power = sim.power;
            run_frame(sim);
            // A hit costs a life, however many things hit at once; the
            // sooner, the worse. What follows a hit is not worth looking at.
            if (sim.your_life < lives) {
                danger += 1000000 / t;
                break;
            }
            if (sim.power > power) danger -= 50000 / t;  // a capsule collected
            const int32_t room = spare(sim);
            if (room < 6) danger += (6 - room) * 2000L / t;
            if (have_goal) distance += 20L * std::abs(goal_x - sim.posx);
            distance += pull_y * std::abs(goal_y - sim.posy);
        }
        // The ship is now where the plan leads.
        scores[static_cast<size_t>(i)] = danger + distance / look_ahead + standing_cost(g, sim.posx, sim.posy);
        // The copy lets go of the files, which the game may drop after this frame.
        sim.files.reset();
    });
    long best_score = 0;
    const plan* best = &plans.front();
    for (size_t i = 0; i < plans.size(); ++i)
        if (scores[i] < best_score || i == 0) best_score = scores[i], best = &plans[i];
    return arrows(best->mx1, best->my1);
}

}  // namespace sf
