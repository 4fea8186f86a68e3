// What only a long game reaches: the frame counter passing its 32-bit limit,
// enemies that drift away for ever, positions at the ends of their range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "enemy_test_support.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "test_support.h"

namespace sf {
namespace {

using testing::enemy_test;
using testing::test_game;

constexpr int32_t int_min = std::numeric_limits<int32_t>::min();
constexpr int32_t int_max = std::numeric_limits<int32_t>::max();

int32_t wrapped(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

bool played(const std::vector<std::string>& sounds, const std::string& s) {
    return std::find(sounds.begin(), sounds.end(), s) != sounds.end();
}

// A game started 64 frames before the counter passes 2^31 - 1: the level
// script, the background, firing and the twin gun's pattern keep their
// cadence across the wrap as if the counter went on counting.
TEST(long_run, every_cadence_goes_on_across_the_counter_wrap) {
    test_game t;
    // A twin gun far from the ship (so no burst), then a sound cue in every run.
    std::vector<uint8_t> script = {254, 4, 0, 250, 0, 0, 0x7F, 0xFF};
    script.insert(script.end(), 40, 251);
    t.dir.write("data.dat", script);
    // Rows 1 and 2 in turn, so that every scroll step changes the top row.
    std::vector<uint8_t> rows(15, 0);
    for (int i = 0; i < 200; ++i) rows.push_back(static_cast<uint8_t>(1 + i % 2));
    t.dir.write("back.dat", rows);
    ASSERT_EQ(t.start(), "");
    t.g->counter = int_max - 63;  // 2^31 - 64: a multiple of 64, 64 more than a multiple of 128

    for (int i = 0; i < 112; ++i) {  // the twin gun's first shots leave at the bottom after 48 frames
        t.log.clear();
        const uint8_t top_row = t.g->back_data[0];
        const int32_t shots = t.g->enemy_shots.count();
        ASSERT_EQ(t.run(1, {key::space}), frame_result::go_on);
        const std::vector<std::string> sounds = t.log.of("sound");
        SCOPED_TRACE("frame " + std::to_string(i) + " of the run, counter " + std::to_string(wrapped(int64_t{t.g->counter} - 1)));
        EXPECT_EQ(played(sounds, "moan1.wav 64"), i % 8 == 0);   // the level script, every eighth frame
        EXPECT_EQ(played(sounds, "blast0.wav 32"), i % 8 == 0);  // the straight shot
        EXPECT_EQ(t.g->back_data[0] != top_row, i % 4 == 0);     // a scroll step at speed 4
        const bool fan = i >= 64 && i <= 74 && i % 2 == 0;       // counter mod 128 is 0, 2, ... 10
        EXPECT_EQ(t.g->enemy_shots.count() - shots, fan ? 1 : 0);
    }
    EXPECT_EQ(t.g->counter, int_min + 48);
}

struct runaway_case {
    const char* name;
    uint8_t kind;
    int8_t dx, dy;
    int32_t frames_per_shot;
    int32_t shots_at_least;  // still falling after 20,000 frames
};

void PrintTo(const runaway_case& c, std::ostream* os) { *os << c.name; }

class runaway : public enemy_test, public ::testing::WithParamInterface<runaway_case> {};

// A record that leaves the screen upward for good and goes on firing: its
// shots, each further up than the last, stay in enemy_shots until they have
// fallen past the bottom, so the table grows with the time played (about one
// shot per firing of the last half of the run), and no further.
TEST_P(runaway, its_shots_stay_until_they_fall_past_the_bottom) {
    const runaway_case& c = GetParam();
    add_enemy(c.kind, 100, 0, c.dx, c.dy, 1000);
    g->posx = 0;  // out of the way of its shots
    int32_t most = 0;
    for (int f = 0; f < 20000; ++f) {
        update_enemies(*g);
        update_enemy_shots(*g);
        g->counter = wrapped(int64_t{g->counter} + 1);
        most = std::max(most, g->enemy_shots.count());
    }
    EXPECT_EQ(g->enemies.count(), 1);   // it never leaves, as its kind says
    EXPECT_LT(g->enemies[1].y, -10000);
    EXPECT_EQ(most, g->enemy_shots.count());  // nothing has left from above
    EXPECT_GE(most, c.shots_at_least);
    EXPECT_LE(most, 20000 / c.frames_per_shot + 1);
    for (int32_t i = 1; i <= g->enemy_shots.count(); ++i) {
        EXPECT_GE(g->enemy_shots[i].dy, 1);
        EXPECT_LE(g->enemy_shots[i].y, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(long_run, runaway,
                         // A sweeper rises one pixel a frame and its shots fall one: those fired
                         // in the last half of the run are still up. A hoverer's never come back.
                         ::testing::Values(runaway_case{"sweeper_rising", 5, 0, -1, 32, 300},
                                           runaway_case{"hoverer_dy_minus_128", 2, 3, -128, 64, 300}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

struct extreme_case {
    const char* name;
    uint8_t kind;
    int32_t x, y;
    int8_t dx, dy;
    int32_t timer;
    bool kept;          // still in the table after one pass
    int32_t y_after;    // then its y
};

void PrintTo(const extreme_case& c, std::ostream* os) { *os << c.name; }

class extreme_position : public enemy_test, public ::testing::WithParamInterface<extreme_case> {};

// The kinds whose records can drift without bound (the others leave at their
// limits or keep to a closed path), near both ends of the 32-bit range with
// the steepest steps, as years of drift can leave them. Every pass wraps
// their positions like 32-bit numbers (the sanitized build fails on any
// overflow), their shots too, and the ship's shots test them without overflow.
TEST_P(extreme_position, every_pass_wraps_without_overflow) {
    const extreme_case& c = GetParam();
    g->counter = 1;  // no twin gun pattern shot
    add_enemy(c.kind, c.x, c.y, c.dx, c.dy, 1000, c.timer);
    add_enemy_shot(c.x, c.y, 2, 4);  // as one of its own shots would be
    for (auto* table : {&g->shots, &g->side_shots, &g->fast_shots})
        (*table)[table->append()] = shot_record{160, 100, 1, -6, 0};
    update_enemies(*g);
    ASSERT_EQ(g->enemies.count(), c.kept ? 1 : 0);
    if (c.kept) {
        EXPECT_EQ(g->enemies[1].y, c.y_after);
    }
    for (int f = 0; f < 64; ++f) {
        update_enemies(*g);
        update_shots(*g);
        update_side_shots(*g);
        update_fast_shots(*g);
        update_enemy_shots(*g);
        g->counter += 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    long_run, extreme_position,
    ::testing::Values(
        // Not turned at the side (-128 stays -128); still above its bottom limit.
        extreme_case{"bouncer_top_left", 1, int_min + 300, int_min + 200, -128, -128, 0, true, int_min + 72},
        // Past the bottom of the range it comes round at the top, where nothing removes it.
        extreme_case{"bouncer_bottom_right", 1, int_max - 3, int_max - 3, 127, 127, 0, true, int_min + 123},
        // Past the top it comes round at the bottom, and its timer wraps too.
        extreme_case{"hoverer_top_left", 2, int_min + 3, int_min + 3, -128, -128, int_max - 1, true, int_max - 124},
        extreme_case{"twin_gun_left", 4, int_min + 3, 50, -128, 0, 0, true, 0},
        // Its timer wraps to -2^31, which is a firing update (timer & 31 is 0).
        extreme_case{"sweeper_top", 5, 100, int_min + 3, 0, -128, int_max, true, int_max - 124},
        extreme_case{"inert", 9, int_max, int_min, 127, 127, 0, true, int_min}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A bouncer drifting up at 128 pixels a frame passes the top of the range and
// comes round at the bottom, where its limit removes it.
class long_run_enemy : public enemy_test {};

TEST_F(long_run_enemy, a_bouncer_rising_for_ever_wraps_round_and_leaves) {
    add_enemy(1, 100, int_min + 200, 0, -128, 5);
    enemy_frame();
    ASSERT_EQ(g->enemies.count(), 1);
    EXPECT_EQ(g->enemies[1].y, int_min + 72);
    enemy_frame();
    EXPECT_EQ(g->enemies.count(), 0);
}

}  // namespace
}  // namespace sf
