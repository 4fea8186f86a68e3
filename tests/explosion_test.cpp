#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_test_support.h"

namespace sf::testing {
namespace {

// What one explosion frame showed: its image number ('0' to '3', '-' for
// none), and whether "explode.wav" started.
struct explosion_run {
    std::string images;
    std::vector<int> sound_frames;  // 1-based
    bool became_capsule = false;
};

class explosion : public enemy_test {
protected:
    void SetUp() override {
        enemy_test::SetUp();
        park_ship();
        g->counter = 1;
    }

    // Runs frames until the record is no longer an explosion (at most max).
    // Each frame's image must lie at the position after that frame's drift.
    explosion_run run_out(int max = 100) {
        explosion_run r;
        for (int frame = 1; frame <= max && g->enemies[1].kind == 255; ++frame) {
            t.log.clear();
            enemy_frame();
            const enemy_record& e = g->enemies[1];
            char shown = '-';
            for (const std::string& d : draws()) {
                shown = '?';
                for (int n = 0; n < 4; ++n)
                    if (d == draw_of(explode_image(n), e.x, e.y)) shown = static_cast<char>('0' + n);
                EXPECT_NE(shown, '?') << d << " in frame " << frame;
            }
            EXPECT_LE(draws().size(), 1u);
            r.images += shown;
            if (!sounds().empty()) {
                EXPECT_EQ(sounds(), (std::vector<std::string>{"explode.wav 64"}));
                r.sound_frames.push_back(frame);
            }
        }
        r.became_capsule = g->enemies[1].kind == 0;
        return r;
    }
};

struct start_case {
    int32_t energy;
    std::string images;
    std::vector<int> sound_frames;
};

void PrintTo(const start_case& c, std::ostream* os) { *os << "energy " << c.energy; }

class explosion_start : public explosion, public ::testing::WithParamInterface<start_case> {};

TEST_P(explosion_start, images_sound_and_length_follow_the_frame_count) {
    const start_case& c = GetParam();
    add_enemy(255, 100, 100, 2, -1, c.energy, 9);
    explosion_run r = run_out();
    EXPECT_EQ(r.images, c.images);
    EXPECT_EQ(r.sound_frames, c.sound_frames);
    ASSERT_TRUE(r.became_capsule);
    const enemy_record& e = g->enemies[1];
    int32_t frames = static_cast<int32_t>(c.images.size());
    EXPECT_EQ(e.energy, 21 > c.energy ? 21 : c.energy + 1);
    EXPECT_EQ(e.x, 100 + 2 * frames);  // drifting all the way
    EXPECT_EQ(e.y, 100 - frames);
    EXPECT_EQ(e.dx, 2);
    EXPECT_EQ(e.dy, -1);
    EXPECT_EQ(e.timer, 9);
}

INSTANTIATE_TEST_SUITE_P(
    energies, explosion_start,
    ::testing::Values(start_case{0, "0000111122223333-----", {1}},
                      start_case{-2, "000000111122223333-----", {3}},
                      start_case{5, "11122223333-----", {}},
                      start_case{18, "---", {}},
                      start_case{21, "-", {}},
                      start_case{1000, "-", {}}));

// A bouncer destroyed in frame 1, its explosion hit by player shots after
// that frame's enemy pass: each hit holds it back by one frame.
struct hit_case {
    int hits;
    int frames;  // from the frame of destruction to the one it becomes a capsule
    std::vector<int> sound_frames;
};

void PrintTo(const hit_case& c, std::ostream* os) { *os << c.hits << " hits"; }

class explosion_hits : public explosion, public ::testing::WithParamInterface<hit_case> {};

TEST_P(explosion_hits, hits_in_the_first_frame_hold_the_explosion_back) {
    const hit_case& c = GetParam();
    add_enemy(1, 100, 100, 0, 0, -1);
    enemy_frame();
    ASSERT_EQ(g->enemies[1].kind, 255);
    EXPECT_EQ(sounds().size(), 1u);
    g->enemies[1].energy -= c.hits;
    explosion_run r = run_out();
    ASSERT_TRUE(r.became_capsule);
    EXPECT_EQ(1 + static_cast<int>(r.images.size()), c.frames);
    std::vector<int> sounds_from_destruction{1};
    for (int f : r.sound_frames) sounds_from_destruction.push_back(1 + f);
    EXPECT_EQ(sounds_from_destruction, c.sound_frames);
    EXPECT_EQ(r.images.substr(0, 2), "00");
}

INSTANTIATE_TEST_SUITE_P(first_frame, explosion_hits,
                         ::testing::Values(hit_case{0, 21, {1}}, hit_case{1, 22, {1, 2}},
                                           hit_case{2, 23, {1, 3}}));

// The capsule left behind is moved and drawn from the next frame on, with
// the drift of the enemy it came from.
TEST_F(explosion, the_capsule_drifts_on_and_leaves_by_its_own_limits) {
    add_enemy(255, 330, 100, 1, 0, 0);
    explosion_run r = run_out();
    ASSERT_TRUE(r.became_capsule);
    EXPECT_EQ(g->enemies[1].x, 351);  // off the screen, but still counting
    t.log.clear();
    enemy_frame();
    EXPECT_EQ(draws(), (std::vector<std::string>{"enemy_image[0] 352 100"}));
    EXPECT_EQ(g->enemies.count(), 0);
}

}  // namespace
}  // namespace sf::testing
