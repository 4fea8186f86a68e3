/*
 * Checks on which frames each weapon fires, the records and sounds that leaves, and how the arrows
 * set a fast shot's sideways step. The table cases call fire_weapons directly on a game that has
 * run no frame, with power, and where it matters the counter, set by hand. The last two tests play
 * whole frames instead, so the firing frames come from the loop itself. Each test calls start()
 * before it sets a field of the game, because start() is what creates it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/player.h"
#include "test_support.h"

namespace sf {
namespace {

using testing::test_game;

// The order is x, y, dx, dy, dead: "100 50 0 -4 0" is a shot at (100, 50) with dx 0, dy -4 and
// dead 0.
std::string fields(const shot_record& s) {
    return std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(s.dx) + " " +
           std::to_string(s.dy) + " " + std::to_string(s.dead);
}

struct cadence_case {
    int8_t power;
    int32_t counter;
    bool space;
    // Compared whole, so the order counts as well: blast0, then blast1, then blast2.
    std::vector<std::string> sounds;
    int32_t shots, side_shots, fast_shots;  // records appended
};

// int{} widens the int8_t, which the stream would otherwise print as a character.
void PrintTo(const cadence_case& c, std::ostream* os) {
    *os << "power " << int{c.power} << " counter " << c.counter << (c.space ? " space" : "");
}

class firing_cadence : public ::testing::TestWithParam<cadence_case> {};

TEST_P(firing_cadence, weapons_and_sounds_by_level_and_frame) {
    const cadence_case& c = GetParam();
    test_game t;
    ASSERT_EQ(t.start(), "");
    // Drops what start-up listed, so the sounds compared are those of this one call.
    t.log.clear();
    t.g->power = c.power;
    t.g->counter = c.counter;
    t.keys.hold(key::space, c.space);
    fire_weapons(*t.g);
    EXPECT_EQ(t.log.of("sound"), c.sounds);
    EXPECT_EQ(t.g->shots.count(), c.shots);
    EXPECT_EQ(t.g->side_shots.count(), c.side_shots);
    EXPECT_EQ(t.g->fast_shots.count(), c.fast_shots);
}

// Spelled as of("sound") returns them, with the kind word cut off.
const std::string blast0 = "blast0.wav 32", blast1 = "blast1.wav 64", blast2 = "blast2.wav 32";

// The counters sit on and beside the multiples of 8, 16 and 48. At level 1, 24 is a multiple of 8
// but not of 16, so only the straight shot fires; 32 adds a side pair without its sound; 48 = 3 *
// 16 adds the pair and blast1. 144 = 3 * 48 shows that the cycle repeats.
INSTANTIATE_TEST_SUITE_P(
    cases, firing_cadence,
    ::testing::Values(
        // Level 0: the straight shot on every eighth frame, each with its sound.
        cadence_case{0, 0, true, {blast0}, 1, 0, 0}, cadence_case{0, 1, true, {}, 0, 0, 0},
        cadence_case{0, 7, true, {}, 0, 0, 0}, cadence_case{0, 8, true, {blast0}, 1, 0, 0},
        cadence_case{0, 16, true, {blast0}, 1, 0, 0}, cadence_case{0, 48, true, {blast0}, 1, 0, 0},
        cadence_case{0, 0, false, {}, 0, 0, 0},
        // Level 1: a side pair on every sixteenth frame, sounding on every third pair.
        cadence_case{1, 0, true, {blast0, blast1}, 1, 2, 0}, cadence_case{1, 8, true, {blast0}, 1, 0, 0},
        cadence_case{1, 16, true, {blast0}, 1, 2, 0}, cadence_case{1, 32, true, {blast0}, 1, 2, 0},
        cadence_case{1, 40, true, {blast0}, 1, 0, 0}, cadence_case{1, 48, true, {blast0, blast1}, 1, 2, 0},
        cadence_case{1, 96, true, {blast0, blast1}, 1, 2, 0}, cadence_case{1, 24, true, {blast0}, 1, 0, 0},
        cadence_case{1, 15, true, {}, 0, 0, 0}, cadence_case{1, 48, false, {}, 0, 0, 0},
        // Level 2: a fast shot with every straight shot.
        cadence_case{2, 0, true, {blast0, blast1, blast2}, 1, 2, 1},
        cadence_case{2, 8, true, {blast0, blast2}, 1, 0, 1}, cadence_case{2, 16, true, {blast0, blast2}, 1, 2, 1},
        cadence_case{2, 144, true, {blast0, blast1, blast2}, 1, 2, 1}, cadence_case{2, 4, true, {}, 0, 0, 0},
        cadence_case{2, 0, false, {}, 0, 0, 0}));

// Every weapon at once from the ship at (100, 50): the records each starts with.
TEST(weapons, new_records_start_from_the_ship) {
    // The counter is left as start() set it, so the test relies on a new game standing on a frame
    // when all three weapons fire.
    test_game t;
    ASSERT_EQ(t.start(), "");
    t.g->power = 2;
    t.g->posx = 100;
    t.g->posy = 50;
    t.keys.hold(key::space, true);
    fire_weapons(*t.g);
    ASSERT_EQ(t.g->shots.count(), 1);
    ASSERT_EQ(t.g->side_shots.count(), 2);
    ASSERT_EQ(t.g->fast_shots.count(), 1);
    EXPECT_EQ(fields(t.g->shots[1]), "100 50 0 -4 0");
    // The pair is mirrored about the ship: x is 100 - 14 and 100 + 14, y is 50 + 8 for both, and
    // dx has opposite signs.
    EXPECT_EQ(fields(t.g->side_shots[1]), "86 58 1 -6 0");   // the left shot first
    EXPECT_EQ(fields(t.g->side_shots[2]), "114 58 -1 -6 0");
    EXPECT_EQ(fields(t.g->fast_shots[1]), "90 54 0 -12 0");
}

struct steer_case {
    const char* name;
    std::vector<key> arrows;
    int32_t want_dx;
};

void PrintTo(const steer_case& c, std::ostream* os) { *os << c.name; }

class fast_shot_steering : public ::testing::TestWithParam<steer_case> {};

TEST_P(fast_shot_steering, arrows_at_firing_fix_the_sideways_step) {
    const steer_case& c = GetParam();
    test_game t;
    ASSERT_EQ(t.start(), "");
    t.g->power = 2;
    t.keys.hold(key::space, true);
    // With left and right both held the left arrow wins, giving -4 and not 0; up and down leave dx
    // at 0.
    for (key k : c.arrows) t.keys.hold(k, true);
    fire_weapons(*t.g);
    ASSERT_EQ(t.g->fast_shots.count(), 1);
    EXPECT_EQ(t.g->fast_shots[1].dx, c.want_dx);

    // Later arrows do not steer it.
    t.keys.release_all();
    // In the "left" case dx must stay -4, where reading the arrows again would give 4.
    t.keys.hold(key::right, true);
    update_fast_shots(*t.g);
    EXPECT_EQ(t.g->fast_shots[1].dx, c.want_dx);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(cases, fast_shot_steering,
                         ::testing::Values(steer_case{"none", {}, 0}, steer_case{"left", {key::left}, -4},
                                           steer_case{"right", {key::right}, 4},
                                           steer_case{"left_and_right", {key::left, key::right}, -4},
                                           steer_case{"up_and_down", {key::up, key::down}, 0}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The sounds of each frame when the space bar is held through the frame
// loop from the first frame, as "counter: sounds".
std::vector<std::string> firing_frames(test_game& t, int frames, std::initializer_list<key> held) {
    std::vector<std::string> out;
    // The label is this loop's index, which matches the game's counter only if no frame has run
    // before the call. Frames without a sound are left out.
    for (int i = 0; i < frames; ++i) {
        t.log.clear();
        t.run(1, held);
        std::string sounds;
        for (const std::string& s : t.log.of("sound")) sounds += " " + s;
        if (!sounds.empty()) out.push_back(std::to_string(i) + ":" + sounds);
    }
    return out;
}

TEST(weapons, held_space_fires_on_fixed_frames_through_the_frame_loop) {
    test_game t;
    t.dir.write("data.dat", {253, 0});  // a script that only waits
    ASSERT_EQ(t.start(), "");
    t.g->power = 1;
    // Frames 0 to 49 hold seven multiples of 8. The side pairs of frames 16 and 32 are silent, so
    // blast1 is heard only at 0 and 48.
    EXPECT_EQ(firing_frames(t, 50, {key::space}),
              (std::vector<std::string>{"0: blast0.wav 32 blast1.wav 64", "8: blast0.wav 32", "16: blast0.wav 32",
                                        "24: blast0.wav 32", "32: blast0.wav 32", "40: blast0.wav 32",
                                        "48: blast0.wav 32 blast1.wav 64"}));
}

// A press that begins and ends between two firing frames fires nothing.
TEST(weapons, a_press_between_firing_frames_fires_nothing) {
    test_game t;
    t.dir.write("data.dat", {253, 0});
    ASSERT_EQ(t.start(), "");
    t.g->power = 2;
    // Frame 0 is a firing frame, so it has to pass with the space bar up.
    t.run(1);  // frame 0, no space
    t.log.clear();
    t.run(7, {key::space});  // frames 1 to 7
    // run() releases every key first, so the space bar is already up when frame 8, the next firing
    // frame, is made.
    t.run(1);                // frame 8 released
    EXPECT_TRUE(t.log.of("sound").empty());
    EXPECT_EQ(t.g->shots.count() + t.g->side_shots.count() + t.g->fast_shots.count(), 0);
}

}  // namespace
}  // namespace sf
