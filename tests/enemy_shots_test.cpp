#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_test_support.h"

namespace sf::testing {
namespace {

using strings = std::vector<std::string>;

class enemy_shots : public enemy_test {
protected:
    void SetUp() override {
        enemy_test::SetUp();
        g->posx = 100;
        g->posy = 100;
    }
};

struct box_case {
    int32_t ddx, ddy;  // shot minus ship, after the move
    bool hits;
};

void PrintTo(const box_case& c, std::ostream* os) { *os << "(" << c.ddx << ", " << c.ddy << ")"; }

class enemy_shot_box : public enemy_shots, public ::testing::WithParamInterface<box_case> {};

TEST_P(enemy_shot_box, strict_12_pixel_box_on_the_new_position) {
    const box_case& c = GetParam();
    add_enemy_shot(100 + c.ddx + 2, 100 + c.ddy - 1, -2, 1);
    update_enemy_shots(*g);
    EXPECT_EQ(g->death, c.hits ? 1 : 0);
    EXPECT_EQ(g->enemy_shots.count(), c.hits ? 0 : 1);
    if (c.hits) {
        EXPECT_TRUE(draws().empty());
    } else {
        EXPECT_EQ(draws(), strings{draw_of(bullet_image(3), 108 + c.ddx, 100 + c.ddy)});
    }
}

INSTANTIATE_TEST_SUITE_P(edges, enemy_shot_box,
                         ::testing::Values(box_case{11, 0, true}, box_case{-11, 0, true}, box_case{12, 0, false},
                                           box_case{-12, 0, false}, box_case{0, 11, true}, box_case{0, -11, true},
                                           box_case{0, 12, false}, box_case{0, -12, false},
                                           box_case{11, -11, true}, box_case{12, 11, false},
                                           box_case{-11, -12, false}));

TEST_F(enemy_shots, removed_below_200_without_being_drawn) {
    g->posx = 0;
    add_enemy_shot(200, 198, 0, 2);  // to 200: stays
    add_enemy_shot(250, 199, 1, 2);  // to 201: goes
    update_enemy_shots(*g);
    ASSERT_EQ(g->enemy_shots.count(), 1);
    EXPECT_EQ(g->enemy_shots[1].y, 200);
    EXPECT_EQ(draws(), (strings{"bullet_image[3] 208 200"}));
    EXPECT_EQ(g->death, 0);
}

// Past the bottom and on the ship at once: still a hit.
TEST_F(enemy_shots, ship_test_is_made_on_a_shot_already_past_the_bottom) {
    g->posy = 195;
    add_enemy_shot(100, 199, 0, 4);
    update_enemy_shots(*g);
    EXPECT_EQ(g->death, 1);
    EXPECT_EQ(g->enemy_shots.count(), 0);
}

// A meets the ship: B moves down into slot 1 and is drawn unmoved; C is
// moved and drawn as usual.
TEST_F(enemy_shots, the_moved_in_shot_is_drawn_where_it_stood) {
    add_enemy_shot(100, 96, 0, 4);  // A
    add_enemy_shot(20, 30, 1, 2);   // B
    add_enemy_shot(60, 30, 1, 2);   // C
    update_enemy_shots(*g);
    ASSERT_EQ(g->enemy_shots.count(), 2);
    EXPECT_EQ(draws(), (strings{"bullet_image[3] 28 30", "bullet_image[3] 69 32"}));
    EXPECT_EQ(g->enemy_shots[1].y, 30);
    t.log.clear();
    update_enemy_shots(*g);
    EXPECT_EQ(draws(), (strings{"bullet_image[3] 29 32", "bullet_image[3] 70 34"}));
}

TEST_F(enemy_shots, the_last_shot_removed_draws_nothing) {
    add_enemy_shot(20, 30, 0, 2);
    add_enemy_shot(100, 96, 0, 4);
    update_enemy_shots(*g);
    EXPECT_EQ(draws(), (strings{"bullet_image[3] 28 32"}));
    EXPECT_EQ(g->enemy_shots.count(), 1);
}

// No side limit: a shot far off to the left flies on until it passes y 200.
TEST_F(enemy_shots, a_shot_off_the_side_stays_until_the_bottom) {
    add_enemy_shot(-300, 0, -2, 1);
    for (int i = 0; i < 200; ++i) update_enemy_shots(*g);
    ASSERT_EQ(g->enemy_shots.count(), 1);
    EXPECT_EQ(g->enemy_shots[1].x, -700);
    update_enemy_shots(*g);
    EXPECT_EQ(g->enemy_shots.count(), 0);
}

// No limit at the top either: a shot however far above the screen falls back
// into play and hits the ship. From y -100000 at 4 a frame it first lies
// inside the ship's box (y above 88) after 25,023 moves.
TEST_F(enemy_shots, a_shot_far_above_falls_back_and_hits_the_ship) {
    add_enemy_shot(100, -100000, 0, 4);
    int moves = 0;
    while (g->death == 0 && moves < 30000) {
        update_enemy_shots(*g);
        ++moves;
    }
    EXPECT_EQ(g->death, 1);
    EXPECT_EQ(moves, 25023);
    EXPECT_EQ(g->enemy_shots.count(), 0);
}

// In whole frames: a hoverer's shot appended by the enemy pass is moved,
// tested and drawn by the enemy shot pass of the same frame.
TEST_F(enemy_shots, a_new_shot_is_first_drawn_one_step_from_where_it_was_fired) {
    g->posx = 160;
    g->posy = 140;
    add_enemy(2, 40, 10, 0, 0, 3, 63);  // its 64th visit comes now
    t.run(1);
    ASSERT_EQ(g->enemy_shots.count(), 1);
    EXPECT_EQ(draws_of(bullet_image(3)), (strings{"48 28"}));
}

// Several hits in one frame cost one life.
TEST_F(enemy_shots, several_hits_in_a_frame_cost_one_life) {
    g->posx = 160;
    g->posy = 140;
    add_enemy_shot(160, 136, 0, 4);
    add_enemy_shot(165, 136, 0, 4);
    add_enemy_shot(155, 136, 0, 4);
    t.run(1);
    EXPECT_EQ(t.log.of("life"), (strings{"4"}));
    EXPECT_EQ(g->enemy_shots.count(), 1);  // the moved-in shot was skipped
}

}  // namespace
}  // namespace sf::testing
