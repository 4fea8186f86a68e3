// How each enemy kind moves by its own rules: the capsule's straight line
// and its collection, the hoverer's band, the diver's speed-up, the twin
// gun's hold on the top edge, the sweeper's turn, and the paths of the
// weaver and the looper.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "kind_test_support.h"

namespace sf::testing {
namespace {

using strings = std::vector<std::string>;
using kind_paths = kind_test;

// --- Capsule --------------------------------------------------------------------

TEST_F(kind_paths, capsule_with_no_step_stays_put) {
    add_enemy(kind::capsule, 100, 100);
    for (int i = 0; i < 50; ++i) enemy_frame();
    ASSERT_EQ(g->enemies.count(), 1);
    EXPECT_EQ(enemy().x, 100);
    EXPECT_EQ(enemy().y, 100);
    EXPECT_EQ(draws_of(enemy_image(0)), strings(50, "100 100"));
    EXPECT_EQ(g->power_counter, 0);
}

// On the ship and past a limit in the same frame: one removal, not two.
TEST_F(kind_paths, capsule_collected_past_a_limit_is_removed_once) {
    g->posx = -30;
    g->posy = 100;
    add_enemy(kind::capsule, -20, 100, -1, 0);
    add_enemy(kind::bouncer, 200, 50, 0, 0);  // moves into slot 1 and is skipped
    add_enemy(kind::bouncer, 250, 50, 0, 0);
    update_enemies(*g);
    ASSERT_EQ(g->enemies.count(), 2);
    EXPECT_EQ(enemy(1).x, 200);
    EXPECT_EQ(enemy(2).x, 250);
    EXPECT_EQ(draws(), (strings{"enemy_image[0] -21 100", "enemy_image[1] 250 50"}));
    EXPECT_EQ(g->power_counter, 1);
}

// --- Hoverer ----------------------------------------------------------------

// Turned on the last position: down past 75, up past 0.
TEST_F(kind_paths, hoverer_turns_at_75_and_at_the_top) {
    add_enemy(kind::hoverer, 100, 75, 0, 3);
    enemy_frame();
    EXPECT_EQ(enemy().y, 78);
    enemy_frame();
    EXPECT_EQ(enemy().y, 75);
    EXPECT_EQ(enemy().dy, -3);

    enemy().y = 1;
    enemy_frame();
    EXPECT_EQ(enemy().y, -2);
    enemy_frame();
    EXPECT_EQ(enemy().y, 1);
    EXPECT_EQ(enemy().dy, 3);
}

// --- Diver --------------------------------------------------------------------

struct diver_case {
    int32_t counter;
    int8_t dy_before, dy_after;
};

void PrintTo(const diver_case& c, std::ostream* os) { *os << "counter " << c.counter << " dy " << int{c.dy_before}; }

class diver_speed_up : public kind_test, public ::testing::WithParamInterface<diver_case> {};

TEST_P(diver_speed_up, follows_the_frame_counter_and_applies_at_once) {
    const diver_case& c = GetParam();
    g->counter = c.counter;
    add_enemy(kind::diver, 100, 0, 0, c.dy_before);
    update_enemies(*g);
    EXPECT_EQ(enemy().dy, c.dy_after);
    EXPECT_EQ(enemy().y, c.dy_after);
}

INSTANTIATE_TEST_SUITE_P(counters, diver_speed_up,
                         ::testing::Values(diver_case{0, 2, 3}, diver_case{16, 2, 3}, diver_case{8, 2, 2},
                                           diver_case{17, 2, 2}, diver_case{-16, 2, 3}, diver_case{-8, 2, 2},
                                           diver_case{32, 127, -128}, diver_case{48, -1, 0}));

TEST_F(kind_paths, diver_created_with_a_rising_step_falls_back) {
    g->counter = 0;
    add_enemy(kind::diver, 100, 100, 0, -2);
    int32_t top = 100;
    for (int frame = 0; frame < 64; ++frame) {
        enemy_frame();
        top = std::min(top, enemy().y);
    }
    // dy -1 in frames 0 to 15, 0 in 16 to 31, 1 in 32 to 47, 2 in 48 to 63.
    EXPECT_EQ(top, 84);
    EXPECT_EQ(enemy().dy, 2);
    EXPECT_EQ(enemy().y, 84 + 16 + 32);
}

// --- Twin gun ---------------------------------------------------------------

TEST_F(kind_paths, twin_gun_is_held_at_the_top_and_moves_sideways_only) {
    add_enemy(kind::twin_gun, 100, 50, 3, 7, 5);
    update_enemies(*g);
    EXPECT_EQ(enemy().x, 103);
    EXPECT_EQ(enemy().y, 0);
    EXPECT_EQ(enemy().dy, 7);  // kept for its explosion
    EXPECT_EQ(draws(), (strings{"enemy_image[4] 103 0"}));
}

// --- Sweeper --------------------------------------------------------------------

struct sweeper_turn_case {
    int32_t y;  // before the update
    int8_t dy;
    int32_t posx;
    int8_t dx_after, dy_after;
    int32_t x_after, y_after;
};

void PrintTo(const sweeper_turn_case& c, std::ostream* os) {
    *os << "y " << c.y << " dy " << int{c.dy} << " ship at x " << c.posx;
}

class sweeper_turn : public kind_test, public ::testing::WithParamInterface<sweeper_turn_case> {};

// Tested before the move, on the last position; it moves sideways at once.
TEST_P(sweeper_turn, turns_once_below_168_toward_the_ship) {
    const sweeper_turn_case& c = GetParam();
    add_enemy(kind::sweeper, 100, c.y, 0, c.dy, 3);
    g->posx = c.posx;
    update_enemies(*g);
    EXPECT_EQ(enemy().dx, c.dx_after);
    EXPECT_EQ(enemy().dy, c.dy_after);
    EXPECT_EQ(enemy().x, c.x_after);
    EXPECT_EQ(enemy().y, c.y_after);
    EXPECT_EQ(enemy().timer, 1);
    EXPECT_EQ(draws(), strings{draw_of(enemy_image(5), c.x_after, c.y_after)});
}

INSTANTIATE_TEST_SUITE_P(cases, sweeper_turn, ::testing::Values(
    sweeper_turn_case{168, 1, 50, 0, 1, 100, 169},    // at 168 it still comes down
    sweeper_turn_case{169, 1, 50, -2, 0, 98, 169},    // ship to the left
    sweeper_turn_case{169, 1, 100, 2, 0, 102, 169},   // ship level with it: right
    sweeper_turn_case{169, 1, 150, 2, 0, 102, 169},   // ship to the right
    sweeper_turn_case{169, -3, 50, -2, 0, 98, 169},   // any non-zero dy turns
    sweeper_turn_case{200, 0, 50, 0, 0, 100, 200}));  // dy 0: never turns

TEST_F(kind_paths, sweeper_turns_only_once_even_when_the_ship_crosses_over) {
    add_enemy(kind::sweeper, 100, 166, 0, 2, 3);
    g->posx = 50;
    update_enemies(*g);  // y 166 -> 168: no turn
    EXPECT_EQ(enemy().dy, 2);
    update_enemies(*g);  // 168 is not past 168: down to 170
    EXPECT_EQ(enemy().y, 170);
    update_enemies(*g);  // 170: turns left
    EXPECT_EQ(enemy().dx, -2);
    g->posx = 300;
    for (int n = 0; n < 5; ++n) update_enemies(*g);
    EXPECT_EQ(enemy().dx, -2);
    EXPECT_EQ(enemy().x, 100 - 12);
    EXPECT_EQ(enemy().y, 170);
}

// --- Weaver and looper: their paths -------------------------------------------

struct path_point {
    int n;  // after this many updates
    int32_t x, y;
    int image;  // in enemy_image
};

struct path_case {
    int8_t dy;
    std::vector<path_point> points;
};

void PrintTo(const path_case& c, std::ostream* os) { *os << "dy " << int{c.dy}; }

class weaver_path : public kind_test, public ::testing::WithParamInterface<path_case> {};

// Its phase (the timer) runs 0 to 63; dx is not read.
TEST_P(weaver_path, one_cycle_of_64_updates) {
    const path_case& c = GetParam();
    add_enemy(kind::weaver, 160, 100, 7, c.dy, 5);
    size_t next = 0;
    for (int n = 1; next < c.points.size(); ++n) {
        t.log.clear();
        update_enemies(*g);
        ASSERT_EQ(g->enemies.count(), 1) << "update " << n;
        EXPECT_EQ(enemy().timer, n % 64) << "update " << n;
        if (c.points[next].n != n) continue;
        const path_point& p = c.points[next++];
        EXPECT_EQ(enemy().x, p.x) << "update " << n;
        EXPECT_EQ(enemy().y, p.y) << "update " << n;
        EXPECT_EQ(draws(), strings{draw_of(enemy_image(p.image), p.x, p.y)}) << "update " << n;
    }
    EXPECT_EQ(enemy().kind, kind::weaver);
    EXPECT_EQ(enemy().dx, 7);
}

// The phase boundaries of one cycle and the first update of the next.
INSTANTIATE_TEST_SUITE_P(cases, weaver_path, ::testing::Values(
    path_case{3, {{1, 160, 103, 6}, {9, 160, 127, 6}, {10, 163, 126, 7}, {25, 208, 111, 7},
                  {26, 208, 114, 6}, {41, 208, 159, 6}, {42, 205, 158, 7}, {57, 160, 143, 7},
                  {58, 160, 146, 6}, {64, 160, 164, 6}, {65, 160, 167, 6}}},
    path_case{1, {{9, 160, 109, 6}, {25, 176, 109, 7}, {41, 176, 125, 6}, {57, 160, 125, 7},
                  {64, 160, 132, 6}}},  // h = 0: no climb while it swings
    path_case{0, {{1, 160, 100, 6}, {10, 160, 100, 7}, {26, 160, 100, 6}, {42, 160, 100, 7},
                  {58, 160, 100, 6}, {64, 160, 100, 6}}},
    path_case{-3, {{1, 160, 97, 6}, {9, 160, 73, 6}, {10, 157, 74, 7}, {25, 112, 89, 7},
                   {26, 112, 86, 6}, {41, 112, 41, 6}, {42, 115, 42, 7}, {57, 160, 57, 7},
                   {58, 160, 54, 6}, {64, 160, 36, 6}, {65, 160, 33, 6}}}));

TEST_F(kind_paths, weaver_with_energy_1_touching_the_ship_sets_death_and_explodes) {
    add_enemy(kind::weaver, 100, 78, 0, 2, 1, 30);  // phase 31: moves down to 80
    g->posx = 100;
    g->posy = 80;
    update_weaver(*g, 1);
    EXPECT_EQ(g->death, 1);
    EXPECT_EQ(enemy().kind, kind::explosion);
    EXPECT_EQ(enemy().energy, 0);
    EXPECT_EQ(enemy().timer, 31);  // kept
    EXPECT_EQ(draws(), strings{"enemy_image[6] 100 80"});
}

// The sideways step s = 2 - dy; from y 0 the loop spans y 0 to 128.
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

class looper_path : public kind_test, public ::testing::WithParamInterface<path_case> {};

// Its phase runs 0 to 224; no limits, even far off the side.
TEST_P(looper_path, one_closed_cycle_of_225_updates) {
    const path_case& c = GetParam();
    add_enemy(kind::looper, 150, 0, 5, c.dy, 3);
    size_t next = 0;
    for (int n = 1; next < c.points.size(); ++n) {
        t.log.clear();
        update_enemies(*g);
        ASSERT_EQ(g->enemies.count(), 1) << "update " << n;
        EXPECT_EQ(enemy().timer, n % 225) << "update " << n;
        if (c.points[next].n != n) continue;
        const path_point& p = c.points[next++];
        EXPECT_EQ(enemy().x, p.x) << "update " << n;
        EXPECT_EQ(enemy().y, p.y) << "update " << n;
        EXPECT_EQ(draws(), strings{draw_of(enemy_image(p.image), p.x, p.y)}) << "update " << n;
    }
    EXPECT_EQ(enemy().kind, kind::looper);
}

INSTANTIATE_TEST_SUITE_P(cases, looper_path, ::testing::Values(
    path_case{0, looper_points(2)},     // right first
    path_case{2, looper_points(0)},     // one column
    path_case{4, looper_points(-2)},    // left first
    path_case{-3, looper_points(5)},    // far right, off the screen
    path_case{9, looper_points(-7)}));  // far left, off the screen

}  // namespace
}  // namespace sf::testing
