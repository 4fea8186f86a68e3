// The assists: off, the game is the one it always was; grace keeps the
// lives for its frames after one is lost, the invulnerable ship loses none;
// a recording's header names them and gives them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording/assist_lines.h"
#include "test_support.h"

namespace sf {
namespace {

// A hoverer that sits on the ship where it starts: a hit every frame.
std::vector<uint8_t> rammed_at_once() { return {254, 2, 0, 160, 0, 0, 0, 100}; }

struct assist_case {
    const char* name;
    assists chosen;
    std::vector<int> lives_after;  // your_life after each of the first frames
};
void PrintTo(const assist_case& c, std::ostream* os) { *os << c.name; }

class assist_lives : public ::testing::TestWithParam<assist_case> {};

TEST_P(assist_lives, follow_the_assist) {
    const assist_case& c = GetParam();
    testing::test_game t;
    t.dir.write("data.dat", rammed_at_once());
    ASSERT_EQ(t.start(), "");
    t.g->assist = c.chosen;
    t.g->posy = 0;  // under the hoverer as it comes in
    std::vector<int> lives;
    for (size_t f = 0; f < c.lives_after.size(); ++f) {
        t.run(1);
        lives.push_back(t.g->your_life);
    }
    EXPECT_EQ(lives, c.lives_after);
}

INSTANTIATE_TEST_SUITE_P(cases, assist_lives, ::testing::Values(
    assist_case{"none_a_life_a_frame", {}, {4, 3, 2, 1, 0, -1}},
    assist_case{"grace_of_2_frames", {2, false}, {4, 4, 4, 3, 3, 3, 2}},
    assist_case{"invulnerable", {0, true}, {5, 5, 5, 5, 5, 5}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(assist_lines, name_what_is_on_and_read_back) {
    for (const chosen_assists& a : {chosen_assists{}, chosen_assists{{70, false}, false}, chosen_assists{{0, true}, true},
                                    chosen_assists{{70000, true}, true}}) {
        const std::string script = "# scrollfire 1.0 recording\n" + assist_lines(a) + "10 SPACE\n";
        chosen_assists back;
        std::string error;
        ASSERT_TRUE(read_assists(script, back, error)) << error;
        EXPECT_EQ(back, a) << script;
    }
    EXPECT_EQ(assist_lines({}), "");
}

TEST(assist_lines, refuse_what_names_no_assist) {
    for (const char* line : {"# assist grace 0", "# assist grace 70001", "# assist grace x", "# assist fly"}) {
        chosen_assists back;
        std::string error;
        EXPECT_FALSE(read_assists(std::string("# header\n") + line + "\n1 -\n", back, error)) << line;
        EXPECT_EQ(error.substr(0, 7), "line 2:") << line;
    }
}

}  // namespace
}  // namespace sf
