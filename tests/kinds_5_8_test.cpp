// The sweeper, the weaver, the looper and the escort, each step called on a
// record set up in a started game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/enemies.h"
#include "player/player.h"
#include "test_support.h"

namespace sf {
namespace {

using testing::test_game;

// A started game with one enemy record and the ship parked far below, out
// of reach of every contact test unless a case moves it.
struct one_enemy {
    test_game t;
    one_enemy(uint8_t kind, int32_t x, int32_t y, int8_t dx, int8_t dy, int32_t energy, int32_t timer = 0) {
        EXPECT_EQ(t.start(), "");
        t.g->posx = 160;
        t.g->posy = 1000;
        t.g->enemies.append();
        e() = {x, y, kind, dx, dy, energy, timer};
        t.log.clear();
    }
    game& g() { return *t.g; }
    enemy_record& e() { return t.g->enemies[1]; }
    std::string last_draw() const {
        auto d = t.log.of("draw");
        return d.empty() ? "" : d.back();
    }
};

std::string draw_of(int image, int32_t x, int32_t y) {
    return "tile" + std::string(image < 10 ? "0" : "") + std::to_string(image) + ".bmp " + std::to_string(x) +
           " " + std::to_string(y);
}

// ---- sweeper ----

struct sweeper_turn_case {
    int32_t y;       // before the update
    int8_t dy;
    int32_t posx;
    int8_t dx_after, dy_after;
    int32_t x_after, y_after;
};

class sweeper_turn : public ::testing::TestWithParam<sweeper_turn_case> {};

TEST_P(sweeper_turn, turns_once_below_168_toward_the_ship) {
    const auto c = GetParam();
    one_enemy w(5, 100, c.y, 0, c.dy, 3);
    w.g().posx = c.posx;
    update_sweeper(w.g(), 1);
    EXPECT_EQ(w.e().dx, c.dx_after);
    EXPECT_EQ(w.e().dy, c.dy_after);
    EXPECT_EQ(w.e().x, c.x_after);
    EXPECT_EQ(w.e().y, c.y_after);
    EXPECT_EQ(w.e().timer, 1);
    EXPECT_EQ(w.last_draw(), draw_of(5, c.x_after, c.y_after));
}

INSTANTIATE_TEST_SUITE_P(cases, sweeper_turn, ::testing::Values(
    sweeper_turn_case{168, 1, 50, 0, 1, 100, 169},    // at 168 it still comes down
    sweeper_turn_case{169, 1, 50, -2, 0, 98, 169},    // ship to the left
    sweeper_turn_case{169, 1, 100, 2, 0, 102, 169},   // ship level with it: right
    sweeper_turn_case{169, 1, 150, 2, 0, 102, 169},   // ship to the right
    sweeper_turn_case{169, -3, 50, -2, 0, 98, 169},   // any non-zero dy turns
    sweeper_turn_case{200, 0, 50, 0, 0, 100, 200}));  // dy 0: never turns

TEST(sweeper, turns_only_once_even_when_the_ship_crosses_over) {
    one_enemy w(5, 100, 166, 0, 2, 3);
    w.g().posx = 50;
    update_sweeper(w.g(), 1);  // y 166 -> 168: no turn
    EXPECT_EQ(w.e().dy, 2);
    update_sweeper(w.g(), 1);  // 168 is not past 168: down to 170
    EXPECT_EQ(w.e().y, 170);
    update_sweeper(w.g(), 1);  // 170: turns left
    EXPECT_EQ(w.e().dx, -2);
    w.g().posx = 300;
    for (int n = 0; n < 5; ++n) update_sweeper(w.g(), 1);
    EXPECT_EQ(w.e().dx, -2);
    EXPECT_EQ(w.e().x, 100 - 12);
    EXPECT_EQ(w.e().y, 170);
}

struct sweeper_fire_case {
    int32_t posx;
    int32_t shot_dx;
};

class sweeper_fire : public ::testing::TestWithParam<sweeper_fire_case> {};

TEST_P(sweeper_fire, one_shot_every_32_updates_drifting_toward_the_ship) {
    const auto c = GetParam();
    one_enemy w(5, 100, 0, 0, 1, 3);
    w.g().posx = c.posx;
    std::vector<int> fired_in;
    for (int n = 1; n <= 96; ++n) {
        const int32_t before = w.g().enemy_shots.count();
        update_sweeper(w.g(), 1);
        if (w.g().enemy_shots.count() != before) {
            fired_in.push_back(n);
            const shot_record& s = w.g().enemy_shots[w.g().enemy_shots.count()];
            EXPECT_EQ(s.x, 100);
            EXPECT_EQ(s.y, n);  // after this update's move
            EXPECT_EQ(s.dx, c.shot_dx);
            EXPECT_EQ(s.dy, 1);
            EXPECT_EQ(s.dead, 0);
        }
    }
    EXPECT_EQ(fired_in, (std::vector<int>{32, 64, 96}));
}

INSTANTIATE_TEST_SUITE_P(cases, sweeper_fire, ::testing::Values(
    sweeper_fire_case{50, -2}, sweeper_fire_case{100, 2}, sweeper_fire_case{101, 2}));

struct limit_case {
    int32_t x, y;
    int8_t dx, dy;
    bool removed;
};

class sweeper_limits : public ::testing::TestWithParam<limit_case> {};

TEST_P(sweeper_limits, removed_only_beyond_the_side_limits) {
    const auto c = GetParam();
    one_enemy w(5, c.x, c.y, c.dx, c.dy, 3);
    update_sweeper(w.g(), 1);
    EXPECT_EQ(w.g().to_be_removed, c.removed ? 1 : 0);
    EXPECT_EQ(w.last_draw(), draw_of(5, c.x + c.dx, c.y + c.dy));  // still drawn
}

INSTANTIATE_TEST_SUITE_P(cases, sweeper_limits, ::testing::Values(
    limit_case{-19, 50, -1, 0, false}, limit_case{-20, 50, -1, 0, true},
    limit_case{339, 50, 1, 0, false}, limit_case{340, 50, 1, 0, true},
    limit_case{100, -5, 0, -100, false}));  // no vertical limit

TEST(sweeper, destroyed_below_zero_energy) {
    one_enemy alive(5, 100, 50, 0, 0, 0, 40);
    update_sweeper(alive.g(), 1);
    EXPECT_EQ(alive.e().kind, 5);

    one_enemy hit(5, 100, 50, 0, 0, -1, 40);
    update_sweeper(hit.g(), 1);
    EXPECT_EQ(hit.e().kind, 255);
    EXPECT_EQ(hit.e().energy, 0);
    EXPECT_EQ(hit.e().timer, 0);
    EXPECT_EQ(hit.last_draw(), draw_of(5, 100, 50));  // its own image in that frame
}

// ---- contact, all four kinds ----

struct contact_case {
    uint8_t kind;
    int32_t ddx, ddy;  // enemy minus ship, after the update (the enemies do not move)
    bool touches;
};

class contact : public ::testing::TestWithParam<contact_case> {};

TEST_P(contact, strict_half_widths_per_kind) {
    const auto c = GetParam();
    // dy 0 keeps sweeper and weaver in place; the looper's phase 224 and the
    // escort's started timer do not move them either.
    const int32_t timer = c.kind == 7 ? 224 : c.kind == 8 ? 3 : 0;
    one_enemy w(c.kind, 100 + c.ddx, 80 + c.ddy, 0, 0, 5, timer);
    w.g().posx = 100;
    w.g().posy = 80;
    switch (c.kind) {
        case 5: update_sweeper(w.g(), 1); break;
        case 6: update_weaver(w.g(), 1); break;
        case 7: update_looper(w.g(), 1); break;
        default: update_escort(w.g(), 1); break;
    }
    EXPECT_EQ(w.e().x - w.g().posx, c.ddx);
    EXPECT_EQ(w.e().y - w.g().posy, c.ddy);
    EXPECT_EQ(w.g().death, c.touches ? 1 : 0);
    // Only the weaver pays for a touch.
    EXPECT_EQ(w.e().energy, c.kind == 6 && c.touches ? 4 : 5);
}

INSTANTIATE_TEST_SUITE_P(cases, contact, ::testing::Values(
    contact_case{5, 15, 19, true}, contact_case{5, -15, -19, true},
    contact_case{5, 16, 0, false}, contact_case{5, 0, -20, false},
    contact_case{6, 11, -11, true}, contact_case{6, -11, 11, true},
    contact_case{6, 12, 0, false}, contact_case{6, 0, -12, false},
    contact_case{7, 15, -15, true}, contact_case{7, -15, 15, true},
    contact_case{7, -16, 0, false}, contact_case{7, 0, 16, false},
    contact_case{8, 0, 0, false}));  // the escort never touches the ship

// ---- weaver ----

struct path_point {
    int n;  // after this many updates
    int32_t x, y;
    int image;
};

struct weaver_case {
    int8_t dy;
    std::vector<path_point> points;
};

class weaver_path : public ::testing::TestWithParam<weaver_case> {};

TEST_P(weaver_path, one_cycle_of_64_updates) {
    const auto c = GetParam();
    one_enemy w(6, 160, 100, 7, c.dy, 5);
    size_t next = 0;
    for (int n = 1; next < c.points.size(); ++n) {
        update_weaver(w.g(), 1);
        EXPECT_EQ(w.e().timer, n % 64) << "update " << n;
        if (c.points[next].n != n) continue;
        const path_point& p = c.points[next++];
        EXPECT_EQ(w.e().x, p.x) << "update " << n;
        EXPECT_EQ(w.e().y, p.y) << "update " << n;
        EXPECT_EQ(w.last_draw(), draw_of(p.image, p.x, p.y)) << "update " << n;
        EXPECT_EQ(w.g().to_be_removed, 0);
    }
    EXPECT_EQ(w.e().kind, 6);
    EXPECT_EQ(w.e().dx, 7);  // not read
}

// The phase boundaries of one cycle and the first update of the next.
INSTANTIATE_TEST_SUITE_P(cases, weaver_path, ::testing::Values(
    weaver_case{3, {{1, 160, 103, 6}, {9, 160, 127, 6}, {10, 163, 126, 7}, {25, 208, 111, 7},
                    {26, 208, 114, 6}, {41, 208, 159, 6}, {42, 205, 158, 7}, {57, 160, 143, 7},
                    {58, 160, 146, 6}, {64, 160, 164, 6}, {65, 160, 167, 6}}},
    weaver_case{1, {{9, 160, 109, 6}, {25, 176, 109, 7}, {41, 176, 125, 6}, {57, 160, 125, 7},
                    {64, 160, 132, 6}}},  // h = 0: no climb while it swings
    weaver_case{0, {{1, 160, 100, 6}, {10, 160, 100, 7}, {26, 160, 100, 6}, {42, 160, 100, 7},
                    {58, 160, 100, 6}, {64, 160, 100, 6}}},
    weaver_case{-3, {{1, 160, 97, 6}, {9, 160, 73, 6}, {10, 157, 74, 7}, {25, 112, 89, 7},
                     {26, 112, 86, 6}, {41, 112, 41, 6}, {42, 115, 42, 7}, {57, 160, 57, 7},
                     {58, 160, 54, 6}, {64, 160, 36, 6}, {65, 160, 33, 6}}}));

class weaver_limits : public ::testing::TestWithParam<limit_case> {};

TEST_P(weaver_limits, removed_beyond_its_four_limits) {
    const auto c = GetParam();
    // Timer 0 -> 1: a downward phase, so it moves by dy alone.
    one_enemy w(6, c.x, c.y, 0, c.dy, 5);
    update_weaver(w.g(), 1);
    EXPECT_EQ(w.g().to_be_removed, c.removed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(cases, weaver_limits, ::testing::Values(
    limit_case{100, 239, 0, 1, false}, limit_case{100, 240, 0, 1, true},
    limit_case{100, -39, 0, -1, false}, limit_case{100, -40, 0, -1, true},
    limit_case{-40, 50, 0, 0, false}, limit_case{-41, 50, 0, 0, true},
    limit_case{360, 50, 0, 0, false}, limit_case{361, 50, 0, 0, true}));

TEST(weaver, with_energy_1_touching_the_ship_sets_death_and_explodes) {
    one_enemy w(6, 100, 78, 0, 2, 1, 30);  // phase 31: moves down to 80
    w.g().posx = 100;
    w.g().posy = 80;
    update_weaver(w.g(), 1);
    EXPECT_EQ(w.g().death, 1);
    EXPECT_EQ(w.e().kind, 255);
    EXPECT_EQ(w.e().energy, 0);
    EXPECT_EQ(w.e().timer, 31);  // kept
    EXPECT_EQ(w.last_draw(), draw_of(6, 100, 80));
}

TEST(weaver, destroyed_at_zero_energy_without_contact) {
    one_enemy spent(6, 100, 50, 0, 2, 0);
    update_weaver(spent.g(), 1);
    EXPECT_EQ(spent.e().kind, 255);
    EXPECT_EQ(spent.g().death, 0);

    one_enemy alive(6, 100, 50, 0, 2, 1);
    update_weaver(alive.g(), 1);
    EXPECT_EQ(alive.e().kind, 6);
}

// ---- looper ----

struct looper_case {
    int8_t dy;  // s = 2 - dy
    std::vector<path_point> points;
};

std::vector<path_point> looper_points(int32_t s) {
    const int32_t x0 = 150;
    return {{1, x0, 2, 9},
            {64, x0, 128, 9},
            {65, x0 + s, 128, 9},
            {96, x0 + 32 * s, 128, 9},
            {97, x0 + 33 * s, 126, 9},
            {128, x0 + 64 * s, 64, 9},
            {129, x0 + 64 * s, 62, 9},
            {160, x0 + 64 * s, 0, 9},
            {161, x0 + 63 * s, 0, 9},
            {224, x0, 0, 9},
            {225, x0, 0, 9},
            {226, x0, 2, 9}};
}

class looper_path : public ::testing::TestWithParam<looper_case> {};

TEST_P(looper_path, one_closed_cycle_of_225_updates) {
    const auto c = GetParam();
    one_enemy w(7, 150, 0, 5, c.dy, 3);
    size_t next = 0;
    for (int n = 1; next < c.points.size(); ++n) {
        update_looper(w.g(), 1);
        EXPECT_EQ(w.e().timer, n % 225) << "update " << n;
        if (c.points[next].n != n) continue;
        const path_point& p = c.points[next++];
        EXPECT_EQ(w.e().x, p.x) << "update " << n;
        EXPECT_EQ(w.e().y, p.y) << "update " << n;
        EXPECT_EQ(w.last_draw(), draw_of(p.image, p.x, p.y)) << "update " << n;
    }
    EXPECT_EQ(w.g().to_be_removed, 0);  // no limits, even far off the side
    EXPECT_EQ(w.e().kind, 7);
}

INSTANTIATE_TEST_SUITE_P(cases, looper_path, ::testing::Values(
    looper_case{0, looper_points(2)},      // right first
    looper_case{2, looper_points(0)},      // one column
    looper_case{4, looper_points(-2)},     // left first
    looper_case{-3, looper_points(5)},     // far right, off the screen
    looper_case{9, looper_points(-7)}));   // far left, off the screen

TEST(looper, eight_pairs_of_shots_during_the_descent) {
    one_enemy w(7, 150, 0, 0, 0, 3);
    std::vector<int> fired_in;
    for (int n = 1; n <= 225 + 1; ++n) {
        const int32_t before = w.g().enemy_shots.count();
        update_looper(w.g(), 1);
        const int32_t added = w.g().enemy_shots.count() - before;
        if (added == 0) continue;
        ASSERT_EQ(added, 2);
        fired_in.push_back(n);
        const shot_record& left = w.g().enemy_shots[before + 1];
        const shot_record& right = w.g().enemy_shots[before + 2];
        EXPECT_EQ(left.x, 140);
        EXPECT_EQ(right.x, 163);
        for (const shot_record* s : {&left, &right}) {
            EXPECT_EQ(s->y, w.e().y);  // after the move
            EXPECT_EQ(s->dx, 0);
            EXPECT_EQ(s->dy, 4);
            EXPECT_EQ(s->dead, 0);
        }
    }
    EXPECT_EQ(fired_in, (std::vector<int>{1, 9, 17, 25, 33, 41, 49, 57, 226}));
}

TEST(looper, spawned_with_no_energy_fires_its_first_pair_and_explodes) {
    one_enemy w(7, 150, 0, 0, 0, 0);
    update_looper(w.g(), 1);
    EXPECT_EQ(w.g().enemy_shots.count(), 2);
    EXPECT_EQ(w.e().kind, 255);
    EXPECT_EQ(w.e().energy, 0);
    EXPECT_EQ(w.e().timer, 1);
}

// ---- escort ----

TEST(escort, enters_at_220_and_fires_32_shots_in_256_updates) {
    one_enemy w(8, 100, 0, 0, -1, 7);
    update_escort(w.g(), 1);
    EXPECT_EQ(w.e().y, 219);
    EXPECT_EQ(w.e().timer, 2);
    EXPECT_EQ(w.last_draw(), draw_of(10, 100, 219));

    std::vector<int> fired_in;
    for (int n = 2; n <= 256; ++n) {
        ASSERT_EQ(w.e().kind, 8) << "update " << n;
        EXPECT_EQ(w.e().timer, n);
        const int32_t before = w.g().shots.count();
        update_escort(w.g(), 1);
        if (w.g().shots.count() == before) continue;
        ASSERT_EQ(w.g().shots.count(), before + 1);
        fired_in.push_back(n);
        const shot_record& s = w.g().shots[before + 1];
        EXPECT_EQ(s.x, 99);
        EXPECT_EQ(s.y, 221 - n);  // before this update's move
        EXPECT_EQ(s.dx, 0);
        EXPECT_EQ(s.dy, -4);
        EXPECT_EQ(s.dead, 0);
    }
    std::vector<int> every_eighth;
    for (int n = 8; n <= 256; n += 8) every_eighth.push_back(n);
    EXPECT_EQ(fired_in, every_eighth);
    EXPECT_EQ(w.t.log.of("sound"), std::vector<std::string>(32, "blast0.wav 32"));
    EXPECT_EQ(w.g().enemy_shots.count(), 0);

    // The end of its 256th update: an explosion, energy and timer as they were.
    EXPECT_EQ(w.e().kind, 255);
    EXPECT_EQ(w.e().energy, 7);
    EXPECT_EQ(w.e().timer, 257);
    EXPECT_EQ(w.e().y, -36);
    EXPECT_EQ(w.last_draw(), draw_of(10, 100, -36));
}

struct bounce_case {
    int32_t x;
    int8_t dx;
    std::vector<int32_t> xs;  // after each update
};

class escort_bounce : public ::testing::TestWithParam<bounce_case> {};

TEST_P(escort_bounce, turns_at_the_side_edges_on_the_last_position) {
    const auto c = GetParam();
    one_enemy w(8, c.x, 0, c.dx, 0, 7);
    std::vector<int32_t> xs;
    for (size_t n = 0; n < c.xs.size(); ++n) {
        update_escort(w.g(), 1);
        xs.push_back(w.e().x);
    }
    EXPECT_EQ(xs, c.xs);
}

INSTANTIATE_TEST_SUITE_P(cases, escort_bounce, ::testing::Values(
    bounce_case{1, -3, {-2, 1, 4}},
    bounce_case{0, -3, {-3, 0, 3}},         // 0 is not past the edge
    bounce_case{287, 2, {289, 287, 285}},
    bounce_case{288, 2, {290, 288, 286}},
    bounce_case{-5, -128, {-133, -261}}));  // -128 cannot be negated


// ---- the escort's end ----

struct escort_end_case {
    int32_t energy;  // carried into the explosion unchanged
    std::string explosion_draw;  // "" when that frame shows nothing
    std::vector<std::string> sounds_of_last_visit;
    uint8_t kind_after;
};

class escort_end : public ::testing::TestWithParam<escort_end_case> {};

// 256 passes from its spawn: the last visit draws the escort, then its
// first explosion frame one drift step further on.
TEST_P(escort_end, explodes_in_the_visit_of_its_256th_update) {
    const auto c = GetParam();
    one_enemy w(8, 100, 0, 1, -1, c.energy);
    for (int n = 1; n < 256; ++n) update_enemies(w.g());
    ASSERT_EQ(w.e().kind, 8);
    w.t.log.clear();
    update_enemies(w.g());
    // Right to 289 in update 189, turned there, so at 222 after update 256
    // and at y -36; the explosion drifts one step further, to (221, -37).
    const enemy_record& e = w.e();
    EXPECT_EQ(e.timer, 257);
    EXPECT_EQ(e.kind, c.kind_after);
    EXPECT_EQ(e.energy, c.energy + 1);
    EXPECT_EQ(e.x, 221);
    EXPECT_EQ(e.y, -37);
    std::vector<std::string> draws{draw_of(10, 222, -36)};
    if (!c.explosion_draw.empty()) draws.push_back(c.explosion_draw + " 221 -37");
    EXPECT_EQ(w.t.log.of("draw"), draws);
    EXPECT_EQ(w.t.log.of("sound"), c.sounds_of_last_visit);
}

INSTANTIATE_TEST_SUITE_P(cases, escort_end, ::testing::Values(
    escort_end_case{0, "explode0.bmp", {"blast0.wav 32", "explode.wav 64"}, 255},
    escort_end_case{-3, "explode0.bmp", {"blast0.wav 32"}, 255},
    escort_end_case{7, "explode1.bmp", {"blast0.wav 32"}, 255},
    escort_end_case{16, "", {"blast0.wav 32"}, 255},
    escort_end_case{20, "", {"blast0.wav 32"}, 0}));  // a capsule at once

TEST(escort, its_capsule_above_the_top_edge_leaves_in_its_first_update) {
    one_enemy w(8, 100, 0, 0, -1, 0);
    // Its 21 explosion frames are visits 256 to 276.
    for (int n = 1; n <= 276; ++n) update_enemies(w.g());
    ASSERT_EQ(w.g().enemies.count(), 1);
    EXPECT_EQ(w.e().kind, 0);
    EXPECT_EQ(w.e().y, -36 - 21);
    update_enemies(w.g());
    EXPECT_EQ(w.g().enemies.count(), 0);
}

// ---- the escort and the player's shot passes ----

TEST(escort, its_shots_pass_through_it_and_hit_other_enemies) {
    // An escort about to fire from (100, 150), a sweeper 30 pixels above it.
    one_enemy w(8, 100, 150, 0, 0, 7, 8);
    w.g().enemies.append();
    w.g().enemies[2] = {99, 120, 5, 0, 0, 3, 0};
    std::vector<int32_t> sweeper_energy;
    for (int frame = 0; frame < 4; ++frame) {
        update_enemies(w.g());
        update_shots(w.g());
        sweeper_energy.push_back(w.g().enemies[2].energy);
    }
    // Drawn at 146 and 142, then at 138 it meets the sweeper's box and is gone.
    EXPECT_EQ(sweeper_energy, (std::vector<int32_t>{3, 3, 2, 2}));
    EXPECT_EQ(w.g().shots.count(), 0);
    EXPECT_EQ(w.e().energy, 7);  // never hit by its own shot
    EXPECT_EQ(w.t.log.of("sound"), (std::vector<std::string>{"blast0.wav 32", "hit0.wav 32"}));
    auto draws = w.t.log.of("draw");
    EXPECT_EQ(std::count(draws.begin(), draws.end(), "bullet_image[0] 107 146"), 1);
    EXPECT_EQ(std::count(draws.begin(), draws.end(), "bullet_image[0] 107 142"), 1);
}

struct escort_hit_case {
    const char* table;
    int32_t energy_after;
    std::vector<std::string> sounds;
};

class escort_hits : public ::testing::TestWithParam<escort_hit_case> {};

// A shot of each table 14 pixels below the escort after its move, where any
// other enemy would be hit: only the side shot's fixed box meets the escort.
TEST_P(escort_hits, only_a_side_shots_fixed_box_stops_on_it) {
    const auto c = GetParam();
    one_enemy w(8, 100, 150, 0, 0, 7, 3);
    update_enemies(w.g());
    const std::string table = c.table;
    object_table<shot_record>& shots =
        table == "shots" ? w.g().shots : table == "side" ? w.g().side_shots : w.g().fast_shots;
    shots[shots.append()] = {100, 170, 0, -6, 0};
    update_shots(w.g());
    update_side_shots(w.g());
    update_fast_shots(w.g());
    EXPECT_EQ(w.e().energy, c.energy_after);
    EXPECT_EQ(w.t.log.of("sound"), c.sounds);
    EXPECT_EQ(shots.count(), c.energy_after == 7 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(cases, escort_hits, ::testing::Values(
    escort_hit_case{"shots", 7, {}},
    escort_hit_case{"side", 6, {"hit0.wav 128"}},
    escort_hit_case{"fast", 7, {}}),
    [](const auto& param_info) { return std::string(param_info.param.table); });

}  // namespace
}  // namespace sf
