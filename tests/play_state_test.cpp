// The play state is a value: a copy run on with the same keys makes exactly
// the game the original makes, the level streams read on from the same place.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "autopilot/autopilot.h"
#include "test_support.h"

namespace sf {
namespace {

using testing::test_game;

std::vector<uint8_t> game_file(const std::string& name) {
    std::ifstream in(std::string(GAME_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A game of the default level, started and ready.
void start_default_level(test_game& t) {
    for (const char* f : {"data.dat", "back.dat", "back_set.dat"}) t.dir.write(f, game_file(f));
    ASSERT_EQ(t.start(), "");
}

TEST(play_state, a_copy_goes_on_exactly_like_the_original) {
    test_game original;
    start_default_level(original);
    for (int i = 0; i < 2500; ++i) {
        original.keys.hold_keys(autopilot_keys(*original.g));
        ASSERT_EQ(original.step(), frame_result::go_on);
    }
    ASSERT_GT(original.g->enemies.count() + original.g->enemy_shots.count(), 0) << "an empty moment proves little";
    ASSERT_GT(original.g->level_file.position(), 0u);

    test_game copy;
    start_default_level(copy);
    copy.g->state() = original.g->state();
    original.log.clear();
    copy.log.clear();
    for (int i = 0; i < 2500; ++i) {
        const key_set keys = autopilot_keys(*original.g);
        original.keys.hold_keys(keys);
        copy.keys.hold_keys(keys);
        const frame_result r = original.step();
        ASSERT_EQ(copy.step(), r) << "frame " << i;
        if (r != frame_result::go_on) break;
    }
    EXPECT_EQ(copy.log.lines(), original.log.lines());
    EXPECT_EQ(copy.g->level_file.position(), original.g->level_file.position());
    EXPECT_EQ(copy.g->background_file.position(), original.g->background_file.position());
}

}  // namespace
}  // namespace sf
