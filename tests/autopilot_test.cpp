// The replay's autopilot, on games set up by hand: it fires, dodges what
// would hit the ship, goes for capsules and keeps low on the screen.
#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "enemy_test_support.h"

namespace sf {
namespace {

using testing::add_enemy;
using testing::add_enemy_shot;
using testing::test_game;

// Frames with the autopilot at the keys; returns the lives lost.
int fly(test_game& t, int frames, key_set* every_keys = nullptr) {
    int before = t.g->your_life;
    for (int i = 0; i < frames; ++i) {
        key_set keys = autopilot_keys(*t.g);
        if (every_keys != nullptr) *every_keys &= keys;
        t.keys.hold_keys(keys);
        if (t.step() != frame_result::go_on) break;
    }
    return before - t.g->your_life;
}

TEST(autopilot, holds_the_space_bar_and_never_escape) {
    test_game t;
    ASSERT_EQ(t.start(), "");
    add_enemy(*t.g, 1, 100, 0, 1, 1, 50);
    key_set always = 0xff;
    key_set ever = 0;
    for (int i = 0; i < 100; ++i) {
        key_set keys = autopilot_keys(*t.g);
        always &= keys;
        ever |= keys;
        t.keys.hold_keys(keys);
        ASSERT_EQ(t.step(), frame_result::go_on);
    }
    EXPECT_TRUE(holds(always, key::space));
    EXPECT_FALSE(holds(ever, key::esc));
}

// Each danger, set up so that a ship that stays still is hit: the autopilot
// gets out of the way and loses no life.
struct danger_case {
    const char* name;
    void (*set_up)(game&);
};

void PrintTo(const danger_case& c, std::ostream* os) { *os << c.name; }

class autopilot_dodges : public ::testing::TestWithParam<danger_case> {};

TEST_P(autopilot_dodges, what_would_hit_a_ship_that_stays) {
    test_game still;
    ASSERT_EQ(still.start(), "");
    GetParam().set_up(*still.g);
    still.run(60);
    ASSERT_LT(still.g->your_life, 5) << "the case does not threaten the ship";

    test_game t;
    ASSERT_EQ(t.start(), "");
    GetParam().set_up(*t.g);
    EXPECT_EQ(fly(t, 60), 0);
}

INSTANTIATE_TEST_SUITE_P(
    cases, autopilot_dodges,
    ::testing::Values(
        danger_case{"a_shot_falling_on_the_ship", [](game& g) { add_enemy_shot(g, 160, 60, 0, 2); }},
        danger_case{"a_fan_of_shots",
                    [](game& g) {
                        for (int dx = -2; dx <= 2; ++dx) add_enemy_shot(g, 160 - 30 * dx, 40, dx, 4);
                    }},
        danger_case{"a_wall_with_a_gap",
                    [](game& g) {
                        for (int x = 40; x <= 280; x += 20)
                            if (x != 200) add_enemy_shot(g, x, 90, 0, 2);
                    }},
        danger_case{"a_bouncer_coming_down", [](game& g) { add_enemy(g, 1, 160, 40, 0, 3, 50); }},
        danger_case{"a_diver_from_the_side", [](game& g) { add_enemy(g, 3, 120, 60, 1, 2, 50); }},
        danger_case{"a_sweeper_sweeping_the_bottom",
                    [](game& g) {
                        g.posy = 160;
                        add_enemy(g, 5, 40, 170, 2, 0, 50);
                    }},
        // Its burst answers a ship under its left edge, as the ship moves.
        danger_case{"a_twin_gun_overhead", [](game& g) { add_enemy(g, 4, 150, 0, 0, 0, 50); }},
        danger_case{"a_weaver_weaving_down", [](game& g) { add_enemy(g, 6, 160, 110, 0, 2, 50); }},
        danger_case{"a_looper_dropping_pairs", [](game& g) { add_enemy(g, 7, 148, 40, 0, 0, 50); }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A busy level: waves of every kind one after another, placed by a fixed
// pseudo-random sequence, several enemies at a time and more of them firing.
std::vector<uint8_t> busy_level() {
    uint32_t seed = 5;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    std::vector<uint8_t> b = {253, 4};
    auto spawn = [&b](uint8_t kind, uint32_t x, int dx, int dy, uint8_t energy) {
        b.insert(b.end(), {254, kind, static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x), static_cast<uint8_t>(dx),
                           static_cast<uint8_t>(dy), 0, energy});
    };
    static constexpr uint8_t kinds[] = {1, 1, 2, 3, 3, 5, 6, 6, 7, 4, 8};
    for (int wave = 0; wave < 30; ++wave) {
        uint8_t kind = kinds[next(11)];
        uint32_t n = 4 + next(5);
        for (uint32_t i = 0; i < n; ++i) {
            switch (kind) {
            case 1: spawn(1, next(289), next(2) ? 1 : -2, 1 + static_cast<int>(next(2)), 2); break;
            case 2: spawn(2, next(289), next(2) ? 1 : -1, 1, 4); break;
            case 3: spawn(3, next(289), 0, 0, 1); break;
            case 4: spawn(4, next(251), 1, 0, 10); i = n; break;
            case 5: spawn(5, next(289), 0, 2, 3); break;
            case 6: spawn(6, 20 + next(241), 0, 2, 2); break;
            case 7: spawn(7, 20 + next(181), 0, next(2) ? 0 : 4, 3); i = n; break;
            default: spawn(8, 20 + next(241), 1, -1, 0); i = n; break;
            }
            b.insert(b.end(), {253, static_cast<uint8_t>(1 + next(3))});
        }
        b.insert(b.end(), {253, static_cast<uint8_t>(2 + next(5))});
    }
    return b;
}

TEST(autopilot, plays_a_busy_level_through_and_reaches_the_top_weapon_level) {
    test_game t;
    t.dir.write("data.dat", busy_level());
    ASSERT_EQ(t.start(), "");
    // An autopilot that let twin guns trap it against a wall lost four here.
    int lost = fly(t, 6000);
    EXPECT_LE(lost, 2);
    EXPECT_EQ(t.g->power, 2);
    EXPECT_GT(t.g->counter, 5999);
}

// The look-ahead runs copies of the play state on a platform of its own: the
// game it looks at goes on exactly as it would without it.
TEST(autopilot, looking_ahead_leaves_the_game_untouched) {
    std::vector<std::string> events[2];
    for (int look = 0; look < 2; ++look) {
        test_game t;
        t.dir.write("data.dat", busy_level());
        ASSERT_EQ(t.start(), "");
        for (int i = 0; i < 600; ++i) {
            if (look != 0) (void)autopilot_keys(*t.g);
            t.keys.hold_keys(key_bit(key::space) | (i % 90 < 45 ? key_bit(key::left) : key_bit(key::right)));
            ASSERT_EQ(t.step(), frame_result::go_on);
        }
        events[look] = t.log.lines();
    }
    EXPECT_EQ(events[0], events[1]);
}

TEST(autopilot, goes_for_a_capsule) {
    test_game t;
    ASSERT_EQ(t.start(), "");
    add_enemy(*t.g, 0, 60, 130, 0, 0, 50);
    fly(t, 80);
    EXPECT_EQ(t.g->power_counter, 1);
    EXPECT_EQ(t.g->enemies.count(), 0);
}

TEST(autopilot, collects_capsules_into_the_next_weapon_level) {
    test_game t;
    ASSERT_EQ(t.start(), "");
    // Eight capsules, one every 150 frames, drifting down from all over the top.
    const int32_t xs[8] = {40, 250, 120, 10, 280, 160, 70, 210};
    for (int32_t x : xs) {
        add_enemy(*t.g, 0, x, 0, 0, 1, 50);
        fly(t, 150);
    }
    EXPECT_EQ(t.g->power, 1);
    EXPECT_EQ(t.g->enemies.count(), 0);
}

TEST(autopilot, comes_down_to_the_lower_part_and_lines_up_under_an_enemy) {
    test_game t;
    ASSERT_EQ(t.start(), "");
    t.g->posx = 20;
    t.g->posy = 10;
    add_enemy(*t.g, 1, 230, 20, 0, 0, 50);  // a bouncer that stays where it is
    fly(t, 150);
    EXPECT_GE(t.g->posy, 100);
    EXPECT_LT(std::abs(t.g->posx - 230), 20);
}

}  // namespace
}  // namespace sf
