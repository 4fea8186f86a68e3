/*
 * Tests the player's ship: how held keys move it, how collected capsules raise its weapon level,
 * and how it is drawn. The first two are tables of cases that call move_ship or collect_capsule
 * directly on a started game and then read its fields. The last runs whole frames and reads the
 * draw log, where the order of drawing shows. Each test builds its own game, so no state passes
 * between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/weapon_level.h"
#include "player/player.h"
#include "test_support.h"

namespace sf {
namespace {

using testing::test_game;

// The keys stay held for all the frames. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct move_case {
    const char* name;
    int32_t x, y;
    std::vector<key> held;
    int frames;
    int32_t want_x, want_y;
    friend void PrintTo(const move_case& c, std::ostream* os) { *os << c.name; }
};

class ship_movement : public ::testing::TestWithParam<move_case> {};

TEST_P(ship_movement, moves_two_pixels_inside_the_screen) {
    const move_case& c = GetParam();
    test_game t;
    ASSERT_EQ(t.start(), "");
    t.g->posx = c.x;
    t.g->posy = c.y;
    for (key k : c.held) t.keys.hold(k, true);
    for (int i = 0; i < c.frames; ++i) move_ship(*t.g);
    EXPECT_EQ(t.g->posx, c.want_x);
    EXPECT_EQ(t.g->posy, c.want_y);
}

// At two pixels a call, 160 reaches 0 in 80 calls and 288 in 64. The opposed pairs pin the order
// of the steps: at x 288 right is blocked and left then gives 286; from there right goes to 288
// and left back to 286. At 0, right goes to 2 and left returns to 0. Down and up do the same with
// 168 as the limit.
INSTANTIATE_TEST_SUITE_P(
    cases, ship_movement,
    ::testing::Values(
        move_case{"left_reaches_0_in_80", 160, 140, {key::left}, 80, 0, 140},
        move_case{"left_stays_at_0", 160, 140, {key::left}, 200, 0, 140},
        move_case{"left_79_is_one_short", 160, 140, {key::left}, 79, 2, 140},
        move_case{"right_reaches_288_in_64", 160, 140, {key::right}, 64, 288, 140},
        move_case{"right_stays_at_288", 160, 140, {key::right}, 200, 288, 140},
        move_case{"down_reaches_168_in_14", 160, 140, {key::down}, 14, 160, 168},
        move_case{"down_stays_at_168", 160, 140, {key::down}, 50, 160, 168},
        move_case{"up_reaches_0_in_70", 160, 140, {key::up}, 70, 160, 0},
        move_case{"up_stays_at_0", 160, 140, {key::up}, 100, 160, 0},
        move_case{"diagonal_moves_both_axes", 160, 140, {key::right, key::up}, 3, 166, 134},
        move_case{"left_right_in_the_middle_stay", 160, 140, {key::left, key::right}, 5, 160, 140},
        move_case{"left_right_at_288_step_back_once", 288, 140, {key::left, key::right}, 1, 286, 140},
        move_case{"left_right_at_288_then_stay_at_286", 288, 140, {key::left, key::right}, 9, 286, 140},
        move_case{"left_right_at_0_stay", 0, 140, {key::left, key::right}, 4, 0, 140},
        move_case{"down_up_at_168_step_back_once", 160, 168, {key::down, key::up}, 1, 160, 166},
        move_case{"down_up_at_168_then_stay_at_166", 160, 168, {key::down, key::up}, 9, 160, 166},
        move_case{"down_up_at_0_stay", 160, 0, {key::down, key::up}, 4, 160, 0},
        move_case{"down_up_in_the_middle_stay", 160, 100, {key::down, key::up}, 4, 160, 100},
        move_case{"all_four_at_the_corner", 288, 168, {key::left, key::right, key::up, key::down}, 3, 286, 166},
        move_case{"space_does_not_move", 160, 140, {key::space}, 3, 160, 140}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct capsule_case {
    int collected;
    int8_t want_power;
    int32_t want_counter;
};

void PrintTo(const capsule_case& c, std::ostream* os) { *os << c.collected << " capsules"; }

class capsules : public ::testing::TestWithParam<capsule_case> {};

TEST_P(capsules, every_eighth_raises_the_level_up_to_two) {
    const capsule_case& c = GetParam();
    test_game t;
    ASSERT_EQ(t.start(), "");
    for (int i = 0; i < c.collected; ++i) collect_capsule(*t.g);
    EXPECT_EQ(t.g->power, c.want_power);
    EXPECT_EQ(t.g->power_counter, c.want_counter);
}

// The counter returns to 0 at the 8th and 16th capsule, when the level rises. At level 2 it is no
// longer reset: 40 capsules leave 40 - 16 = 24.
INSTANTIATE_TEST_SUITE_P(cases, capsules,
                         ::testing::Values(capsule_case{1, 0, 1}, capsule_case{7, 0, 7}, capsule_case{8, 1, 0},
                                           capsule_case{9, 1, 1}, capsule_case{15, 1, 7}, capsule_case{16, 2, 0},
                                           capsule_case{17, 2, 1}, capsule_case{40, 2, 24}));

// The image follows the level; the ship is the last sprite of every frame,
// and a lost life leaves its position and image alone.
TEST(ship_sprite, drawn_last_by_level_at_its_position) {
    test_game t;
    ASSERT_EQ(t.start(), "");
    const std::vector<std::pair<int8_t, std::string>> levels = {
        {0, "ship_image[0]"}, {1, "ship_image[1]"}, {2, "ship_image[2]"}};
    for (const auto& [power, file] : levels) {
        t.g->power = power;
        t.log.clear();
        t.run(1, {key::left, key::space});
        std::vector<std::string> draws = t.log.of("draw");
        ASSERT_FALSE(draws.empty());
        // The position is read after the frame, so this also needs the ship to move before it is
        // drawn.
        EXPECT_EQ(draws.back(), file + " " + std::to_string(t.g->posx) + " 140") << int{power};
    }
    // Three frames with left held, one for each level: 160 - 3 * 2.
    EXPECT_EQ(t.g->posx, 154);

    t.g->death = 1;
    t.run(1);
    // Drops the draws of the first frame after the death is set, so the check sees only the frame
    // that follows.
    t.log.clear();
    t.run(1);
    EXPECT_EQ(t.log.of("draw").back(), "ship_image[2] 154 140");
    EXPECT_EQ(t.g->your_life, 4);
}

}  // namespace
}  // namespace sf
