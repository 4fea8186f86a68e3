#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_test_support.h"
#include "player/player.h"

namespace sf::testing {
namespace {

enum class pass { straight, side, fast };

const char* name_of(pass p) { return p == pass::straight ? "straight" : p == pass::side ? "side" : "fast"; }

object_table<shot_record>& table_of(game& g, pass p) {
    return p == pass::straight ? g.shots : p == pass::side ? g.side_shots : g.fast_shots;
}

void run_pass(game& g, pass p) {
    if (p == pass::straight) update_shots(g);
    if (p == pass::side) update_side_shots(g);
    if (p == pass::fast) update_fast_shots(g);
}

// The step of each table's shots as the weapons fire them.
shot_record fired(pass p, int32_t x, int32_t y, int32_t dx = 0) {
    if (p == pass::straight) return {x, y, 0, -4, 0};
    if (p == pass::side) return {x, y, dx == 0 ? 1 : dx, -6, 0};
    return {x, y, dx, -12, 0};
}

void add_shot(game& g, pass p, const shot_record& s) { testing::add_shot(table_of(g, p), s); }

using side_shots = enemy_test;
using player_shots = enemy_test;

// --- Hit boxes at their edges ---

struct box_case {
    pass p;
    uint8_t kind;
    int32_t ddx, ddy;  // shot minus enemy, after the shot's move
    std::vector<int> volumes;  // of the hit sounds, in order; empty: no hit
};

void PrintTo(const box_case& c, std::ostream* os) {
    *os << name_of(c.p) << " kind " << int{c.kind} << " ddx " << c.ddx << " ddy " << c.ddy;
}

class hit_boxes : public enemy_test, public ::testing::WithParamInterface<box_case> {};

TEST_P(hit_boxes, met_boxes_lower_energy_sound_and_remove_the_shot) {
    const box_case& c = GetParam();
    add_enemy(c.kind, 100, 100, 0, 0, 5);
    shot_record s = fired(c.p, 0, 0);
    s.x = 100 + c.ddx - (c.p == pass::straight ? 0 : s.dx);
    s.y = 100 + c.ddy - s.dy;
    add_shot(*g, c.p, s);
    run_pass(*g, c.p);

    std::vector<std::string> want_sounds;
    for (int v : c.volumes) want_sounds.push_back("hit0.wav " + std::to_string(v));
    EXPECT_EQ(t.log.of("sound"), want_sounds);
    EXPECT_EQ(g->enemies[1].energy, 5 - static_cast<int32_t>(c.volumes.size()));
    bool hit = !c.volumes.empty();
    EXPECT_EQ(table_of(*g, c.p).count(), hit ? 0 : 1);
    EXPECT_EQ(t.log.of("draw").size(), hit ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    straight_shot, hit_boxes,
    ::testing::Values(
        box_case{pass::straight, 1, 0, 0, {32}}, box_case{pass::straight, 1, -19, 0, {32}},
        box_case{pass::straight, 1, -20, 0, {}}, box_case{pass::straight, 1, 19, 0, {32}},
        box_case{pass::straight, 1, 20, 0, {}}, box_case{pass::straight, 1, 0, -19, {32}},
        box_case{pass::straight, 1, 0, -20, {}}, box_case{pass::straight, 1, 0, 19, {32}},
        box_case{pass::straight, 1, 0, 20, {}}, box_case{pass::straight, 1, 19, 19, {32}},
        box_case{pass::straight, 4, -13, 0, {32}}, box_case{pass::straight, 4, -14, 0, {}},
        box_case{pass::straight, 4, 45, 0, {32}}, box_case{pass::straight, 4, 46, 0, {}},
        box_case{pass::straight, 4, 16, 19, {32}}, box_case{pass::straight, 4, 16, -20, {}},
        box_case{pass::straight, 8, 0, 0, {}}, box_case{pass::straight, 0, 0, 0, {32}},
        box_case{pass::straight, 255, 0, 0, {32}}, box_case{pass::straight, 9, 19, -19, {32}}));

INSTANTIATE_TEST_SUITE_P(
    fast_shot, hit_boxes,
    ::testing::Values(
        box_case{pass::fast, 1, -27, 0, {32}}, box_case{pass::fast, 1, -28, 0, {}},
        box_case{pass::fast, 1, 27, 0, {32}}, box_case{pass::fast, 1, 28, 0, {}},
        box_case{pass::fast, 1, 0, 19, {32}}, box_case{pass::fast, 1, 0, 20, {}},
        box_case{pass::fast, 1, 0, -19, {32}}, box_case{pass::fast, 1, 0, -20, {}},
        box_case{pass::fast, 4, -21, 0, {32}}, box_case{pass::fast, 4, -22, 0, {}},
        box_case{pass::fast, 4, 53, 0, {32}}, box_case{pass::fast, 4, 54, 0, {}},
        box_case{pass::fast, 4, 0, 20, {}}, box_case{pass::fast, 8, 0, 0, {}},
        box_case{pass::fast, 0, 0, 0, {32}}, box_case{pass::fast, 255, 27, 19, {32}}));

// A side shot meets the straight shot's box and then the fixed box, each
// with its own volume; against the twin gun the two boxes only overlap in
// part, and the escort meets the fixed box alone.
INSTANTIATE_TEST_SUITE_P(
    side_shot, hit_boxes,
    ::testing::Values(
        box_case{pass::side, 1, 0, 0, {32, 128}}, box_case{pass::side, 1, 19, 19, {32, 128}},
        box_case{pass::side, 1, -20, 0, {}}, box_case{pass::side, 1, 0, 20, {}},
        box_case{pass::side, 4, -20, 0, {}}, box_case{pass::side, 4, -19, 0, {128}},
        box_case{pass::side, 4, -14, 0, {128}}, box_case{pass::side, 4, -13, 0, {32, 128}},
        box_case{pass::side, 4, 19, 0, {32, 128}}, box_case{pass::side, 4, 20, 0, {32}},
        box_case{pass::side, 4, 45, 0, {32}}, box_case{pass::side, 4, 46, 0, {}},
        box_case{pass::side, 4, 0, 20, {}}, box_case{pass::side, 4, 30, -19, {32}},
        box_case{pass::side, 8, 0, 0, {128}}, box_case{pass::side, 8, -19, 19, {128}},
        box_case{pass::side, 8, 20, 0, {}}, box_case{pass::side, 0, 0, 0, {32, 128}}));

// --- Flight, top limits and images ---

struct flight_case {
    const char* name;
    pass p;
    shot_record start;
    int passes;
    std::vector<std::string> draws;  // over all passes
    int32_t left;                    // records left in the table
};

void PrintTo(const flight_case& c, std::ostream* os) { *os << c.name; }

class flight : public enemy_test, public ::testing::WithParamInterface<flight_case> {};

TEST_P(flight, moves_is_drawn_eight_right_and_leaves_at_the_top) {
    const flight_case& c = GetParam();
    add_shot(*g, c.p, c.start);
    for (int i = 0; i < c.passes; ++i) run_pass(*g, c.p);
    EXPECT_EQ(t.log.of("draw"), c.draws);
    EXPECT_EQ(table_of(*g, c.p).count(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    cases, flight,
    ::testing::Values(
        flight_case{"straight_up_four", pass::straight, {100, 50, 0, -4, 0}, 2,
                    {"bullet_image[0] 108 46", "bullet_image[0] 108 42"}, 1},
        // Escort shots share the table; x never moves in it.
        flight_case{"straight_keeps_x", pass::straight, {100, 50, 3, -4, 0}, 1, {"bullet_image[0] 108 46"}, 1},
        flight_case{"straight_at_0_stays", pass::straight, {100, 4, 0, -4, 0}, 1, {"bullet_image[0] 108 0"}, 1},
        flight_case{"straight_past_0_goes_undrawn", pass::straight, {100, 2, 0, -4, 0}, 1, {}, 0},
        flight_case{"side_fired_at_posy_0", pass::side, {86, 8, 1, -6, 0}, 6,
                    {"bullet_image[1] 95 2", "bullet_image[1] 96 -4", "bullet_image[1] 97 -10", "bullet_image[1] 98 -16"}, 0},
        flight_case{"side_at_minus_20_stays", pass::side, {50, -14, -1, -6, 0}, 1, {"bullet_image[2] 57 -20"}, 1},
        flight_case{"side_straight_up_uses_image_2", pass::side, {50, 40, 0, -6, 0}, 1, {"bullet_image[2] 58 34"}, 1},
        flight_case{"fast_steered_left", pass::fast, {100, 100, -4, -12, 0}, 2,
                    {"bullet_image[4] 104 88", "bullet_image[4] 100 76"}, 1},
        flight_case{"fast_at_0_stays", pass::fast, {100, 12, 4, -12, 0}, 1, {"bullet_image[4] 112 0"}, 1},
        flight_case{"fast_fired_at_posy_6_goes_undrawn", pass::fast, {100, 10, 0, -12, 0}, 1, {}, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The two shots of a pair close in by 2 a frame and share posx after 14 steps.
TEST_F(side_shots, a_pair_crosses_above_the_ship) {
    g->power = 1;
    g->posx = 100;
    t.keys.hold(key::space, true);
    fire_weapons(*g);
    for (int i = 0; i < 14; ++i) update_side_shots(*g);
    ASSERT_EQ(g->side_shots.count(), 2);
    EXPECT_EQ(g->side_shots[1].x, 100);
    EXPECT_EQ(g->side_shots[2].x, 100);
    update_side_shots(*g);
    EXPECT_EQ(g->side_shots[1].x, 101);  // the left shot is now on the right
    EXPECT_EQ(g->side_shots[2].x, 99);
}

// --- Removal and the record that moves into the slot ---

TEST_F(player_shots, the_moved_in_shot_is_drawn_unmoved_then_flies_one_step_behind) {
    add_enemy(1, 100, 100, 0, 0, 5);
    add_shot(*g, pass::straight, {100, 104, 0, -4, 0});  // meets the enemy in its first move
    add_shot(*g, pass::straight, {200, 150, 0, -4, 0});
    update_shots(*g);
    EXPECT_EQ(t.log.of("draw"), std::vector<std::string>{"bullet_image[0] 208 150"});
    ASSERT_EQ(g->shots.count(), 1);
    EXPECT_EQ(g->shots[1].y, 150);

    t.log.clear();
    add_shot(*g, pass::straight, {250, 150, 0, -4, 0});  // a twin that was never held back
    update_shots(*g);
    update_shots(*g);
    EXPECT_EQ(t.log.of("draw"), (std::vector<std::string>{"bullet_image[0] 208 146", "bullet_image[0] 258 146",
                                                          "bullet_image[0] 208 142", "bullet_image[0] 258 142"}));
}

// A removed side shot hands its slot to the next, which keeps its own image.
TEST_F(player_shots, the_moved_in_side_shot_is_drawn_with_its_own_image) {
    add_enemy(2, 100, 100, 0, 0, 5);
    add_shot(*g, pass::side, {99, 106, 1, -6, 0});
    add_shot(*g, pass::side, {200, 106, -1, -6, 0});
    update_side_shots(*g);
    EXPECT_EQ(t.log.of("draw"), std::vector<std::string>{"bullet_image[2] 208 106"});
}

TEST_F(player_shots, a_removed_last_shot_leaves_nothing_to_draw) {
    add_enemy(1, 100, 100, 0, 0, 5);
    add_shot(*g, pass::fast, {200, 150, 0, -12, 0});
    add_shot(*g, pass::fast, {100, 112, 0, -12, 0});
    update_fast_shots(*g);
    EXPECT_EQ(t.log.of("draw"), std::vector<std::string>{"bullet_image[4] 208 138"});
    EXPECT_EQ(g->fast_shots.count(), 1);
}

// --- Several hits in one frame ---

TEST(player_shot_passes, one_shot_over_two_enemies_hits_both) {
    for (pass p : {pass::straight, pass::fast}) {
        placed_game t;
        ASSERT_EQ(t.start(), "");
        t.add_enemy(3, 90, 100, 0, 0, 5);
        t.add_enemy(1, 150, 150, 0, 0, 5);  // out of reach
        t.add_enemy(5, 110, 100, 0, 0, 5);
        shot_record s = fired(p, 100, 0);
        s.y = 100 - s.dy;
        add_shot(*t.g, p, s);
        run_pass(*t.g, p);
        EXPECT_EQ(t.enemy(1).energy, 4) << name_of(p);
        EXPECT_EQ(t.enemy(2).energy, 5) << name_of(p);
        EXPECT_EQ(t.enemy(3).energy, 4) << name_of(p);
        EXPECT_EQ(t.sounds(), (std::vector<std::string>{"hit0.wav 32", "hit0.wav 32"})) << name_of(p);
        EXPECT_EQ(table_of(*t.g, p).count(), 0) << name_of(p);
    }
}

// Two shots over one enemy each take one, unless the second has just moved
// into the slot of the first, which is then not visited in this frame.
TEST_F(player_shots, two_shots_on_one_enemy_take_two_unless_the_second_moved_in) {
    add_enemy(1, 100, 100, 0, 0, 5);
    add_shot(*g, pass::straight, {95, 104, 0, -4, 0});
    add_shot(*g, pass::straight, {300, 50, 0, -4, 0});  // far off: stays, moves into slot 1
    add_shot(*g, pass::straight, {105, 110, 0, -4, 0});
    add_shot(*g, pass::fast, {100, 112, 0, -12, 0});
    update_shots(*g);
    update_fast_shots(*g);
    EXPECT_EQ(g->enemies[1].energy, 2);
    EXPECT_EQ(t.log.of("sound").size(), 3u);
    EXPECT_EQ(t.log.of("draw"), std::vector<std::string>{"bullet_image[0] 308 50"});

    placed_game u;
    ASSERT_EQ(u.start(), "");
    u.add_enemy(1, 100, 100, 0, 0, 5);
    add_shot(*u.g, pass::straight, {95, 104, 0, -4, 0});
    add_shot(*u.g, pass::straight, {105, 110, 0, -4, 0});
    update_shots(*u.g);
    EXPECT_EQ(u.g->enemies[1].energy, 4);
    EXPECT_EQ(u.t.log.of("draw"), std::vector<std::string>{"bullet_image[0] 113 110"});
}

// A shot past the top still hits in that frame, then goes undrawn.
TEST_F(player_shots, a_shot_past_the_top_still_hits_before_it_goes) {
    add_enemy(1, 100, 0, 0, 0, 5);
    add_shot(*g, pass::straight, {100, 2, 0, -4, 0});
    update_shots(*g);
    EXPECT_EQ(g->enemies[1].energy, 4);
    EXPECT_EQ(g->shots.count(), 0);
    EXPECT_TRUE(t.log.of("draw").empty());
}

// Through the frame loop: a straight shot is first seen one step above where
// it was fired, in the frame it was fired.
TEST_F(player_shots, fired_shots_are_drawn_in_their_firing_frame) {
    g->power = 2;
    t.run(1, {key::space});
    std::vector<std::string> bullets;
    for (const std::string& d : t.log.of("draw"))
        if (d.rfind("bullet_", 0) == 0) bullets.push_back(d);
    EXPECT_EQ(bullets, (std::vector<std::string>{"bullet_image[0] 168 136", "bullet_image[1] 155 142",
                                                 "bullet_image[2] 181 142", "bullet_image[4] 158 132"}));
}

}  // namespace
}  // namespace sf::testing
