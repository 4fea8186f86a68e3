#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/kinds.h"
#include "enemy_test_support.h"

namespace sf::testing {
namespace {

using strings = std::vector<std::string>;

// The pass itself; the rules of each kind are in kinds_test.cpp and the
// kind_*_test.cpp files.
using enemy_pass = enemy_test;

TEST_F(enemy_pass, empty_table_draws_and_changes_nothing) {
    update_enemies(*g);
    EXPECT_EQ(g->enemies.count(), 0);
    EXPECT_TRUE(t.log.lines().empty());
    EXPECT_EQ(g->death, 0);
}

// A leaves at the bottom: B moves into its slot and is skipped in this
// frame, C is visited one slot lower.
TEST_F(enemy_pass, removal_skips_the_record_that_moves_in) {
    g->counter = 1;
    add_enemy(1, 10, 220, 0, 1);   // A: to 221, beyond the limit
    add_enemy(1, 50, 100, 0, 2);   // B
    add_enemy(1, 90, 100, 0, 3);   // C
    update_enemies(*g);
    ASSERT_EQ(g->enemies.count(), 2);
    EXPECT_EQ(g->enemies[1].x, 50);
    EXPECT_EQ(g->enemies[1].y, 100);  // B not moved
    EXPECT_EQ(g->enemies[2].y, 103);  // C moved
    EXPECT_EQ(draws(), (strings{"enemy_image[1] 10 221", "enemy_image[1] 90 103"}));

    t.log.clear();
    update_enemies(*g);
    EXPECT_EQ(g->enemies[1].y, 102);  // one step on, not two
    EXPECT_EQ(g->enemies[2].y, 106);
    EXPECT_EQ(draws(), (strings{"enemy_image[1] 50 102", "enemy_image[1] 90 106"}));
}

TEST_F(enemy_pass, removing_the_last_record_skips_nothing) {
    add_enemy(1, 50, 100, 0, 2);
    add_enemy(1, 10, 220, 0, 1);
    update_enemies(*g);
    ASSERT_EQ(g->enemies.count(), 1);
    EXPECT_EQ(g->enemies[1].y, 102);
    EXPECT_EQ(draws(), (strings{"enemy_image[1] 50 102", "enemy_image[1] 10 221"}));
}

// Own step: move, own image; then the explosion in the same visit: a second
// move, the sound and the first explosion image over it.
TEST_F(enemy_pass, frame_of_destruction_draws_both_images) {
    g->counter = 1;
    g->posx = 104;
    g->posy = 56 - 10;  // touching after the first move
    add_enemy(1, 100, 50, 2, 3, -1);
    update_enemies(*g);
    EXPECT_EQ(draws(), (strings{"enemy_image[1] 102 53", "explode_image[0] 104 56"}));
    EXPECT_EQ(sounds(), (strings{"explode.wav 64"}));
    EXPECT_EQ(g->death, 1);  // a touch in the frame of destruction still counts
    const enemy_record& e = g->enemies[1];
    EXPECT_EQ(e.kind, 255);
    EXPECT_EQ(e.energy, 1);
    EXPECT_EQ(e.x, 104);
    EXPECT_EQ(e.y, 56);
}

TEST_F(enemy_pass, destroyed_while_leaving_the_screen_leaves_no_capsule) {
    g->counter = 1;
    add_enemy(1, 40, 220, 0, 1, -1);
    add_enemy(1, 80, 100, 0, 1);  // moves in and is skipped
    update_enemies(*g);
    EXPECT_EQ(draws(), (strings{"enemy_image[1] 40 221", "explode_image[0] 40 222"}));
    EXPECT_EQ(sounds(), (strings{"explode.wav 64"}));
    ASSERT_EQ(g->enemies.count(), 1);
    EXPECT_EQ(g->enemies[1].kind, 1);
    EXPECT_EQ(g->enemies[1].y, 100);
    EXPECT_EQ(g->to_be_removed, 0);
}

TEST_F(enemy_pass, explosion_turning_into_a_capsule_waits_for_the_next_frame) {
    g->posx = 1000;
    add_enemy(255, 100, 100, 1, 1, 20);
    update_enemies(*g);
    EXPECT_EQ(g->enemies[1].kind, 0);
    EXPECT_EQ(g->enemies[1].x, 101);
    EXPECT_TRUE(draws().empty());
    update_enemies(*g);
    EXPECT_EQ(draws(), (strings{"enemy_image[0] 102 102"}));
}

TEST_F(enemy_pass, kinds_9_to_254_are_never_moved_drawn_or_removed) {
    g->posx = 100;
    g->posy = 100;
    for (int k = 9; k <= 254; ++k)
        add_enemy(static_cast<uint8_t>(k), 100, 300, 5, 5, -1, 3);  // below every limit, on no ship
    add_enemy(254, 100, 100, 5, 5, -1, 3);                          // right on the ship
    for (int frame = 0; frame < 20; ++frame) enemy_frame();
    ASSERT_EQ(g->enemies.count(), 254 - 9 + 2);
    for (int32_t i = 1; i <= g->enemies.count(); ++i) {
        const enemy_record& e = g->enemies[i];
        EXPECT_EQ(e.x, 100);
        EXPECT_EQ(e.y, i == g->enemies.count() ? 100 : 300);
        EXPECT_EQ(e.dx, 5);
        EXPECT_EQ(e.energy, -1);
        EXPECT_EQ(e.timer, 3);
    }
    EXPECT_TRUE(t.log.lines().empty());
    EXPECT_EQ(g->death, 0);
    EXPECT_EQ(g->enemy_shots.count(), 0);
}

// A step of -128 has no positive counterpart in a signed byte.
TEST_F(enemy_pass, side_bounce_leaves_minus_128_alone) {
    add_enemy(1, -5, 0, -128, 0);
    update_enemies(*g);
    EXPECT_EQ(g->enemies[1].dx, -128);
    EXPECT_EQ(g->enemies[1].x, -133);
}

// A record on the ship costs a life in every frame it stays there.
TEST_F(enemy_pass, staying_on_the_ship_sets_death_every_frame) {
    t.g->posx = 150;
    t.g->posy = 100;
    add_enemy(1, 150, 100, 0, 0, 3);
    t.run(3);
    EXPECT_EQ(t.log.of("life"), (strings{"4", "3", "2"}));
}

// In whole frames: the ship's shots destroy a bouncer, the explosion runs
// its course, and the capsule it leaves drifts down onto the ship.
TEST_F(enemy_pass, the_road_of_one_enemy_ends_in_a_collected_capsule) {
    add_enemy(1, 160, 20, 0, 1, 0);
    int frames = 0;
    while (g->enemies[1].kind == 1 && frames < 60) frames += t.run(1, {key::space}) == frame_result::go_on;
    ASSERT_EQ(g->enemies[1].kind, 255);
    while (g->enemies.count() > 0 && frames < 300) frames += t.run(1) == frame_result::go_on;
    EXPECT_EQ(g->enemies.count(), 0);
    EXPECT_EQ(g->power_counter, 1);
    strings heard = sounds();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "explode.wav 64"), heard.end());
    EXPECT_TRUE(t.log.of("life").empty());
    EXPECT_FALSE(draws_of(enemy_image(0)).empty());
}

}  // namespace
}  // namespace sf::testing
