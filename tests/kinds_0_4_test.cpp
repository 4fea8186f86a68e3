/*
 * Checks how enemy kinds 0 to 4 move, turn, fire, touch the ship and leave the screen. The shared
 * fixture parks the ship far away; a test then adds records, sets the ship or the frame counter
 * where they matter, and runs a single update_enemies pass or a series of enemy_frame calls,
 * during which g->counter goes up by one per call. The results are read from the enemy and shot
 * tables, which count from 1, and from the log of draw calls. One hoverer test does without the
 * fixture and lets a level script create the enemy, so that its timing is also checked through the
 * whole game loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemy_test_support.h"

namespace sf::testing {
namespace {

using strings = std::vector<std::string>;

// Holds the starting state for the tests of all five kinds. A test that needs contact or a trigger
// must move the ship itself.
class kinds_0_4 : public enemy_test {
protected:
    void SetUp() override {
        // The base set-up has to come first, so that the values below are the ones in force when a
        // test starts.
        enemy_test::SetUp();
        g->posx = 1000;  // out of reach unless a test brings the ship in
        g->posy = 1000;
        // With counter 1 the first update is neither a speed-up frame for the diver nor a pattern
        // frame for the twin gun, so a test that wants either must set the counter.
        g->counter = 1;
    }
};

// --- Capsule ------------------------------------------------------------

struct capsule_limit_case {
    int32_t x, y;  // after the move
    bool removed;
};

// googletest finds PrintTo by argument lookup and uses it to show the case in readable form
// instead of as raw bytes.
void PrintTo(const capsule_limit_case& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }

class capsule_limits : public kinds_0_4, public ::testing::WithParamInterface<capsule_limit_case> {};

TEST_P(capsule_limits, removed_beyond_each_edge_and_still_drawn) {
    const capsule_limit_case& c = GetParam();
    // The record starts one step back, so that the case names the position after the move. For
    // (100, 220) it starts at (99, 221), already past the bottom limit, and still survives: the
    // limit is tested after the move, not before.
    add_enemy(0, c.x - 1, c.y + 1, 1, -1, 99);
    update_enemies(*g);
    EXPECT_EQ(g->enemies.count(), c.removed ? 0 : 1);
    EXPECT_EQ(draws(), (strings{"enemy_image[0] " + std::to_string(c.x) + " " + std::to_string(c.y)}));
}

// The cases come in pairs, the last position kept and the first one removed. The limits themselves
// are inside: x from -20 to 340 and y from -20 to 220.
INSTANTIATE_TEST_SUITE_P(edges, capsule_limits,
                         ::testing::Values(capsule_limit_case{100, 220, false}, capsule_limit_case{100, 221, true},
                                           capsule_limit_case{100, -20, false}, capsule_limit_case{100, -21, true},
                                           capsule_limit_case{-20, 100, false}, capsule_limit_case{-21, 100, true},
                                           capsule_limit_case{340, 100, false}, capsule_limit_case{341, 100, true}));

TEST_F(kinds_0_4, capsule_with_no_step_stays_put) {
    add_enemy(0, 100, 100);
    for (int i = 0; i < 50; ++i) enemy_frame();
    // An ASSERT, because slot 1 is read next and must still hold the capsule.
    ASSERT_EQ(g->enemies.count(), 1);
    EXPECT_EQ(g->enemies[1].x, 100);
    EXPECT_EQ(g->enemies[1].y, 100);
    EXPECT_EQ(draws_of(enemy_image(0)).size(), 50u);
    EXPECT_EQ(g->power_counter, 0);
}

// On the ship and past a limit in the same frame: one removal, not two.
TEST_F(kinds_0_4, capsule_collected_past_a_limit_is_removed_once) {
    g->posx = -30;
    g->posy = 100;
    // It moves to x -21, which is past the left limit and only 9 pixels from the ship at -30, so
    // both reasons for removal apply in one update.
    add_enemy(0, -20, 100, -1, 0);
    add_enemy(1, 200, 50, 0, 0);  // moves into slot 1 and is skipped
    add_enemy(1, 250, 50, 0, 0);
    update_enemies(*g);
    // A second removal would take the enemy that has just moved into slot 1 and leave a count of
    // 1. The skipped enemy is neither moved nor drawn in this pass, which is why the draws below
    // show only the one at 250.
    ASSERT_EQ(g->enemies.count(), 2);
    EXPECT_EQ(g->enemies[1].x, 200);
    EXPECT_EQ(g->enemies[2].x, 250);
    EXPECT_EQ(draws(), (strings{"enemy_image[0] -21 100", "enemy_image[1] 250 50"}));
    EXPECT_EQ(g->power_counter, 1);
}

// --- Bouncer --------------------------------------------------------------

TEST_F(kinds_0_4, bouncer_turns_one_frame_late_at_each_side) {
    // The side is tested before the move. 287 is still inside, so the first frame goes on to 292;
    // the second finds 292 outside, flips dx and steps back to 287.
    add_enemy(1, 287, 0, 5, 0);
    enemy_frame();
    EXPECT_EQ(g->enemies[1].x, 292);
    EXPECT_EQ(g->enemies[1].dx, 5);
    enemy_frame();
    EXPECT_EQ(g->enemies[1].x, 287);
    EXPECT_EQ(g->enemies[1].dx, -5);

    // dx is still -5 here, so the bouncer goes 2, -3 and then, turned, back to 2.
    g->enemies[1].x = 2;
    enemy_frame();
    EXPECT_EQ(g->enemies[1].x, -3);
    enemy_frame();
    EXPECT_EQ(g->enemies[1].x, 2);
    EXPECT_EQ(g->enemies[1].dx, 5);
}

TEST_F(kinds_0_4, bouncer_leaves_only_at_the_bottom) {
    add_enemy(1, 100, -500, 0, -3);  // no top limit
    // It goes 219, 220, 221, and only 221 is past the bottom limit. The other one has then made
    // three steps of -3, from -500 to -509, and is still in the table.
    add_enemy(1, 100, 218, 0, 1);
    enemy_frame();
    enemy_frame();
    EXPECT_EQ(g->enemies.count(), 2);  // 220: still there
    enemy_frame();
    ASSERT_EQ(g->enemies.count(), 1);
    EXPECT_EQ(g->enemies[1].y, -509);
}

// --- Hoverer --------------------------------------------------------------

TEST_F(kinds_0_4, hoverer_turns_at_75_and_at_the_top) {
    // 75 itself does not turn it: it moves on to 78, and the next frame reverses dy before moving,
    // which brings it back to 75.
    add_enemy(2, 100, 75, 0, 3);
    enemy_frame();
    EXPECT_EQ(g->enemies[1].y, 78);
    enemy_frame();
    EXPECT_EQ(g->enemies[1].y, 75);
    EXPECT_EQ(g->enemies[1].dy, -3);

    g->enemies[1].y = 1;
    enemy_frame();
    EXPECT_EQ(g->enemies[1].y, -2);
    enemy_frame();
    EXPECT_EQ(g->enemies[1].y, 1);
    EXPECT_EQ(g->enemies[1].dy, 3);
}

TEST_F(kinds_0_4, hoverer_turns_at_the_sides) {
    add_enemy(2, 287, 10, 4, 0);
    enemy_frame();
    enemy_frame();
    EXPECT_EQ(g->enemies[1].x, 287);
    // dx is -4 after the turn on the right, so x goes 1, -3, 1 and dx ends up positive again.
    g->enemies[1].x = 1;
    enemy_frame();
    enemy_frame();
    EXPECT_EQ(g->enemies[1].x, 1);
    EXPECT_EQ(g->enemies[1].dx, 4);
}

// Created (and first visited) in frame n, the first shot comes in frame
// n + 63 from the new position, then every 64 frames.
TEST_F(kinds_0_4, hoverer_fires_63_frames_after_its_creation_then_every_64) {
    // An arbitrary start for the frame counter shows that the shots are timed from the creation:
    // the first one comes at counter 103, not at a round value.
    g->counter = 40;
    add_enemy(2, 100, 10, 1, 1);
    std::vector<int32_t> shot_frames;
    for (int frame = 0; frame < 200; ++frame) {
        int32_t before = g->enemy_shots.count();
        enemy_frame();
        if (g->enemy_shots.count() != before) {
            ASSERT_EQ(g->enemy_shots.count(), before + 1);
            shot_frames.push_back(frame);
            // New shots are appended, so the one just fired is in the last slot, whose index is
            // count().
            const shot_record& s = g->enemy_shots[g->enemy_shots.count()];
            const enemy_record& e = g->enemies[1];
            EXPECT_EQ(s.x, e.x);
            EXPECT_EQ(s.y, e.y + 16);
            EXPECT_EQ(s.dx, 0);
            EXPECT_EQ(s.dy, 2);
            EXPECT_EQ(s.dead, 0);
        }
    }
    EXPECT_EQ(shot_frames, (std::vector<int32_t>{63, 127, 191}));
}

// The same through the level script, which spawns it in frame 0.
TEST(hoverer_from_the_script, first_shot_in_frame_63) {
    test_game t;
    t.dir.write("data.dat", {254, 2, 0, 40, 1, 1, 0, 3});
    ASSERT_EQ(t.start(), "");
    std::vector<int32_t> shot_frames;
    for (int frame = 0; frame < 130; ++frame) {
        int32_t before = t.g->enemy_shots.count();
        // Read before the run, which moves the counter on, so that a shot is listed under the
        // frame that fired it.
        int32_t counter = t.g->counter;
        t.run(1);
        // Only a rise counts. A frame in which a shot leaves the table must not be listed as a
        // shot.
        if (t.g->enemy_shots.count() > before) shot_frames.push_back(counter);
    }
    EXPECT_EQ(t.g->enemies.count(), 1);
    EXPECT_EQ(shot_frames, (std::vector<int32_t>{63, 127}));
}

// --- Diver ----------------------------------------------------------------

struct diver_case {
    int32_t counter;
    int8_t dy_before, dy_after;
};

// The int conversion matters: an int8_t would be streamed as a character, not as a number.
void PrintTo(const diver_case& c, std::ostream* os) {
    *os << "counter " << c.counter << " dy " << int(c.dy_before);
}

class diver_speed_up : public kinds_0_4, public ::testing::WithParamInterface<diver_case> {};

TEST_P(diver_speed_up, follows_the_frame_counter_and_applies_at_once) {
    const diver_case& c = GetParam();
    g->counter = c.counter;
    // Starting at y 0 makes the new y equal to the step used, which proves that the raised dy
    // already applies to this frame's move.
    add_enemy(3, 100, 0, 0, c.dy_before);
    update_enemies(*g);
    EXPECT_EQ(g->enemies[1].dy, c.dy_after);
    EXPECT_EQ(g->enemies[1].y, c.dy_after);
}

// dy goes up by 1 when the counter is a multiple of 16, negative ones included. 127 wraps to -128,
// as dy has only 8 bits, and the diver then jumps upwards.
INSTANTIATE_TEST_SUITE_P(counters, diver_speed_up,
                         ::testing::Values(diver_case{0, 2, 3}, diver_case{16, 2, 3}, diver_case{8, 2, 2},
                                           diver_case{17, 2, 2}, diver_case{-16, 2, 3}, diver_case{-8, 2, 2},
                                           diver_case{32, 127, -128}, diver_case{48, -1, 0}));

TEST_F(kinds_0_4, diver_created_with_a_rising_step_falls_back) {
    g->counter = 0;
    add_enemy(3, 100, 100, 0, -2);
    int32_t top = 100;
    for (int frame = 0; frame < 64; ++frame) {
        enemy_frame();
        top = std::min(top, g->enemies[1].y);
    }
    // dy -1 in frames 0 to 15, 0 in 16 to 31, 1 in 32 to 47, 2 in 48 to 63.
    EXPECT_EQ(top, 84);
    EXPECT_EQ(g->enemies[1].dy, 2);
    EXPECT_EQ(g->enemies[1].y, 84 + 16 + 32);
}

// --- Twin gun ---------------------------------------------------------------

struct pattern_case {
    int32_t counter;
    bool fires;
    int32_t offset, dx;
};

void PrintTo(const pattern_case& c, std::ostream* os) { *os << "counter " << c.counter; }

class twin_gun_pattern : public kinds_0_4, public ::testing::WithParamInterface<pattern_case> {};

TEST_P(twin_gun_pattern, fires_by_counter_mod_128) {
    const pattern_case& c = GetParam();
    g->counter = c.counter;
    add_enemy(4, 100, 0, 0, 0, 5);
    update_enemies(*g);
    ASSERT_EQ(g->enemy_shots.count(), c.fires ? 1 : 0);
    if (c.fires) {
        const shot_record& s = g->enemy_shots[1];
        EXPECT_EQ(s.x, 100 + c.offset);
        EXPECT_EQ(s.y, 8);
        EXPECT_EQ(s.dx, c.dx);
        EXPECT_EQ(s.dy, 4);
    }
}

// Even counters from 0 to 10 fire, alternating between offsets 0 and 32, with the sideways step
// shrinking from 2 to 0. Counter 64 stays silent, so the period is 128 and not 64. Negative
// counters wrap upwards: -126 acts as 2, where the % operator would give -126.
INSTANTIATE_TEST_SUITE_P(
    counters, twin_gun_pattern,
    ::testing::Values(pattern_case{0, true, 0, 2}, pattern_case{2, true, 32, -2}, pattern_case{4, true, 0, 1},
                      pattern_case{6, true, 32, -1}, pattern_case{8, true, 0, 0}, pattern_case{10, true, 32, 0},
                      pattern_case{1, false, 0, 0}, pattern_case{12, false, 0, 0}, pattern_case{64, false, 0, 0},
                      pattern_case{127, false, 0, 0}, pattern_case{128 * 5 + 6, true, 32, -1},
                      pattern_case{-126, true, 32, -2}, pattern_case{-128, true, 0, 2}, pattern_case{-2, false, 0, 0}));

TEST_F(kinds_0_4, twin_gun_is_held_at_the_top_and_moves_sideways_only) {
    // Both the starting y of 50 and the dy of 7 are overridden: y is 0 after the update, while x
    // moves by 3 as usual.
    add_enemy(4, 100, 50, 3, 7, 5);
    update_enemies(*g);
    EXPECT_EQ(g->enemies[1].x, 103);
    EXPECT_EQ(g->enemies[1].y, 0);
    EXPECT_EQ(draws(), (strings{"enemy_image[4] 103 0"}));
}

// The body is 64 pixels wide and the flashes 16: the far corners are painted.
TEST_F(kinds_0_4, twin_gun_body_and_flashes_are_drawn_whole) {
    g->posx = 100;
    g->posy = 150;
    // The timer of 10 puts the gun in the middle of a burst, so the flashes are drawn, but before
    // the first burst shot.
    add_enemy(4, 100, 0, 0, 0, 5, 10);
    clear_whole(t.canvas.view());
    update_enemies(*g);
    std::vector<uint8_t> px = t.frame_pixels();
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y * 320 + x)]; };
    EXPECT_EQ(at(100 + 62, 30), 44);      // body, far right and bottom
    EXPECT_EQ(at(100 + 14, 8 + 14), 48);  // left flash over the body
    EXPECT_EQ(at(147 + 14, 8 + 14), 48);  // right flash
    EXPECT_EQ(at(147 + 15, 8 + 15), 44);  // the flash's transparent border shows the body
}

TEST_F(kinds_0_4, twin_gun_turns_at_288_despite_its_width) {
    add_enemy(4, 286, 0, 3, 0, 5);
    enemy_frame();
    EXPECT_EQ(g->enemies[1].x, 289);  // more than half the body past the edge
    enemy_frame();
    EXPECT_EQ(g->enemies[1].x, 286);
    EXPECT_EQ(g->enemies[1].dx, -3);
}

// The ship arrives under the gun at counter 12 (frame T). Burst shots in
// frames T+63 .. T+127, muzzles by parity; they replace the pattern shots
// of counter 128 to 138. A new burst starts at T+128.
TEST_F(kinds_0_4, twin_gun_burst_runs_65_frames_and_flashes_until_its_last) {
    g->counter = 12;
    g->posx = 110;  // 10 right of the gun's x
    g->posy = 150;
    add_enemy(4, 100, 0, 0, 0, 5);
    std::vector<int32_t> shot_counters;
    std::vector<int32_t> flash_counters;
    for (int frame = 0; frame <= 128; ++frame) {
        int32_t counter = g->counter;
        // Cleared in each frame, so that the flashes read below belong to this frame alone.
        t.log.clear();
        int32_t before = g->enemy_shots.count();
        enemy_frame();
        if (frame == 0) {
            // The trigger frame already leaves the timer at 2. It then grows by one per frame, to
            // 128 after frame 126, and goes back to 0 in frame 127.
            EXPECT_EQ(g->enemies[1].timer, 2);
        }
        if (frame == 20) g->posx = 300;  // once started, the burst runs to its end
        if (g->enemy_shots.count() != before) {
            shot_counters.push_back(counter);
            const shot_record& s = g->enemy_shots[g->enemy_shots.count()];
            // Burst muzzles sit at x - 8 and x + 40. The first burst shot comes at counter 75,
            // which is odd, so it leaves from 140.
            EXPECT_EQ(s.x, (counter & 1) == 0 ? 92 : 140) << counter;
            EXPECT_EQ(s.y, 8);
            EXPECT_EQ(s.dx, 0);
            EXPECT_EQ(s.dy, 4);
        }
        strings flashes = draws_of(enemy_image(8));
        if (!flashes.empty()) {
            EXPECT_EQ(flashes, (strings{"100 8", "147 8"}));
            flash_counters.push_back(counter);
        }
        if (frame == 127) {
            EXPECT_EQ(g->enemies[1].timer, 0);
        }
        if (frame == 126) g->posx = 81;  // 19 left: starts the next burst at T+128
    }
    std::vector<int32_t> bursts, flashes;
    for (int32_t c = 12 + 63; c <= 12 + 127; ++c) bursts.push_back(c);
    // The flashes stop one frame before the shots: the update that fires the last shot, at counter
    // 139, has already reset the timer.
    for (int32_t c = 12; c <= 12 + 126; ++c) flashes.push_back(c);
    EXPECT_EQ(shot_counters, bursts);
    EXPECT_EQ(shot_counters.size(), 65u);
    flashes.push_back(12 + 128);  // the next burst's first frame
    EXPECT_EQ(flash_counters, flashes);
    EXPECT_EQ(g->enemies[1].timer, 2);
}

// Standing still 10 pixels to the right: 65 burst shots, 63 frames of the
// pattern only, the next burst.
TEST_F(kinds_0_4, twin_gun_bursts_again_and_again_under_a_still_ship) {
    g->counter = 100;  // the pattern frames fall outside the bursts
    g->posx = 110;
    g->posy = 150;
    add_enemy(4, 100, 0, 0, 0, 5);
    std::string fired;  // 'b' burst, 'p' pattern, '.' none, one per frame
    for (int frame = 0; frame < 3 * 128; ++frame) {
        int32_t before = g->enemy_shots.count();
        enemy_frame();
        if (g->enemy_shots.count() == before) {
            fired += '.';
        } else {
            int32_t x = g->enemy_shots[g->enemy_shots.count()].x;
            // The muzzle tells the two kinds of shot apart: a burst fires from 92 or 140, the
            // pattern from 100 or 132.
            fired += x == 92 || x == 140 ? 'b' : 'p';
        }
    }
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::string c = fired.substr(static_cast<size_t>(cycle) * 128, 128);
        EXPECT_EQ(c.find('b'), 63u) << cycle;
        EXPECT_EQ(c.find_last_of('b'), 127u) << cycle;
        EXPECT_EQ(std::count(c.begin(), c.end(), 'b'), 65) << cycle;
    }
    // The pattern counters 128 to 138 fall in frames 28 to 38 of a cycle, before the burst starts
    // at 63, so all six shots of each cycle get through.
    EXPECT_EQ(std::count(fired.begin(), fired.end(), 'p'), 3 * 6);
}

// Contact needs a sideways distance below 16, the trigger one below 20, both taken from the gun's
// x and not from the middle of its body.
TEST_F(kinds_0_4, twin_gun_trigger_and_contact_measure_from_its_left_edge) {
    struct probe { int32_t ddx, posy; bool touches, triggers; };
    const probe probes[] = {
        {15, 18, true, true},    // x - posx = 15 at posy 18
        {15, 20, false, true},   // too low to touch, still under it
        {16, 18, false, true},   // beyond the contact half-width
        {19, 150, false, true},  {20, 150, false, false},
        {-19, 150, false, true}, {-20, 150, false, false},
    };
    for (const probe& p : probes) {
        // The cases share one game, so the table and the death flag are reset; otherwise an
        // earlier touch or gun would spoil the next result.
        g->enemies = {};
        g->death = 0;
        add_enemy(4, 100, 0, 0, 0, 5);
        g->posx = 100 - p.ddx;
        g->posy = p.posy;
        update_enemies(*g);
        EXPECT_EQ(g->death, p.touches ? 1 : 0) << p.ddx << " " << p.posy;
        EXPECT_EQ(g->enemies[1].timer, p.triggers ? 2 : 0) << p.ddx << " " << p.posy;
    }
}

TEST_F(kinds_0_4, twin_gun_destroyed_in_a_burst_fires_once_more_without_flashes) {
    g->counter = 11;
    g->posx = 100;
    g->posy = 150;
    // Timer 70 is inside the firing part of a burst, and the odd counter selects the muzzle at
    // 140.
    add_enemy(4, 100, 0, 0, 0, 5, 70);
    g->enemies[1].energy = -1;
    update_enemies(*g);
    ASSERT_EQ(g->enemy_shots.count(), 1);
    EXPECT_EQ(g->enemy_shots[1].x, 140);
    EXPECT_EQ(g->enemies[1].kind, 255);
    EXPECT_EQ(g->enemies[1].timer, 0);
    // The shot comes before the energy test takes effect. The body and the first explosion image
    // are then drawn in the same pass, with no flash between them.
    EXPECT_EQ(draws(), (strings{"enemy_image[4] 100 0", "explode_image[0] 100 0"}));
}

}  // namespace
}  // namespace sf::testing
