#include <gtest/gtest.h>

#include <limits>

#include "test_support.h"

namespace sf {
namespace {

using testing::test_game;

TEST(frame_loop, escape_held_at_the_start_ends_before_the_first_frame) {
    test_game t;
    ASSERT_EQ(t.start(), "");
    EXPECT_EQ(t.run(1, {key::esc}), frame_result::escape);
    EXPECT_EQ(t.g->counter, 0);
    EXPECT_EQ(t.frames_shown, 0);
    EXPECT_TRUE(t.log.of("frame").empty());
}

TEST(frame_loop, escape_stops_the_next_frame_and_nothing_more_is_counted) {
    test_game t;
    ASSERT_EQ(t.start(), "");
    EXPECT_EQ(t.run(5), frame_result::go_on);
    t.g->death = 1;  // a hit in the last frame before Escape is not counted
    EXPECT_EQ(t.run(1, {key::esc}), frame_result::escape);
    EXPECT_EQ(t.g->counter, 5);
    EXPECT_EQ(t.frames_shown, 5);
    EXPECT_EQ(t.g->your_life, 5);
}

// A hit sets death during some phase; the loop counts it after the frame is shown.
TEST(frame_loop, five_lives_survive_five_hits_and_the_sixth_ends_the_game_after_its_frame) {
    test_game t;
    ASSERT_EQ(t.start(), "");
    for (int hit = 1; hit <= 5; ++hit) {
        t.g->death = 1;
        ASSERT_EQ(t.run(1), frame_result::go_on);
        EXPECT_EQ(t.g->your_life, 5 - hit);
        EXPECT_EQ(t.g->death, 0);
    }
    ASSERT_EQ(t.run(3), frame_result::go_on);  // frames without a hit cost nothing
    t.g->death = 1;
    EXPECT_EQ(t.run(1), frame_result::no_lives_left);
    EXPECT_EQ(t.g->your_life, -1);
    EXPECT_EQ(t.frames_shown, 9);  // the last frame is still shown
    EXPECT_EQ(t.log.of("life"), (std::vector<std::string>{"4", "3", "2", "1", "0", "-1"}));
}

TEST(frame_loop, the_counter_wraps_like_a_32_bit_number) {
    test_game t;
    ASSERT_EQ(t.start(), "");
    t.g->counter = std::numeric_limits<int32_t>::max() - 1;
    EXPECT_EQ(t.run(3), frame_result::go_on);
    EXPECT_EQ(t.g->counter, std::numeric_limits<int32_t>::min() + 1);
}

}  // namespace
}  // namespace sf
