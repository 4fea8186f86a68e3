// What the enemy kinds fire: the hoverer's drops, the twin gun's fan and
// bursts, the sweeper's drifting shots, the looper's pairs, and the escort's
// straight shots on the player's side until its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "kind_test_support.h"
#include "player/player.h"

namespace sf::testing {
namespace {

using strings = std::vector<std::string>;
using kind_shots = kind_test;

// The shots appended to a table since it held before records.
std::vector<shot_record> shots_since(const object_table<shot_record>& table, int32_t before) {
    std::vector<shot_record> out;
    for (int32_t i = before + 1; i <= table.count(); ++i) out.push_back(table[i]);
    return out;
}

void expect_shot(const shot_record& s, int32_t x, int32_t y, int32_t dx, int32_t dy, const std::string& where) {
    EXPECT_EQ(s.x, x) << where;
    EXPECT_EQ(s.y, y) << where;
    EXPECT_EQ(s.dx, dx) << where;
    EXPECT_EQ(s.dy, dy) << where;
    EXPECT_EQ(s.dead, 0) << where;
}

// --- Hoverer ----------------------------------------------------------------

// Created (and first visited) in frame n, the first shot comes in frame
// n + 63 from the new position, then every 64 frames.
TEST_F(kind_shots, hoverer_fires_63_frames_after_its_creation_then_every_64) {
    g->counter = 40;
    add_enemy(kind::hoverer, 100, 10, 1, 1);
    std::vector<int32_t> shot_frames;
    for (int frame = 0; frame < 200; ++frame) {
        const int32_t before = g->enemy_shots.count();
        enemy_frame();
        const std::vector<shot_record> fired = shots_since(g->enemy_shots, before);
        if (fired.empty()) continue;
        ASSERT_EQ(fired.size(), 1u);
        shot_frames.push_back(frame);
        expect_shot(fired[0], enemy().x, enemy().y + 16, 0, 2, "frame " + std::to_string(frame));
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
        const int32_t before = t.g->enemy_shots.count();
        const int32_t counter = t.g->counter;
        t.run(1);
        if (t.g->enemy_shots.count() > before) shot_frames.push_back(counter);
    }
    EXPECT_EQ(t.g->enemies.count(), 1);
    EXPECT_EQ(shot_frames, (std::vector<int32_t>{63, 127}));
}

// --- Twin gun: the fan ---------------------------------------------------------

struct pattern_case {
    int32_t counter;
    bool fires;
    int32_t offset, dx;
};

void PrintTo(const pattern_case& c, std::ostream* os) { *os << "counter " << c.counter; }

class twin_gun_pattern : public kind_test, public ::testing::WithParamInterface<pattern_case> {};

TEST_P(twin_gun_pattern, fires_by_counter_mod_128) {
    const pattern_case& c = GetParam();
    g->counter = c.counter;
    add_enemy(kind::twin_gun, 100, 0, 0, 0, 5);
    update_enemies(*g);
    ASSERT_EQ(g->enemy_shots.count(), c.fires ? 1 : 0);
    if (c.fires) expect_shot(g->enemy_shots[1], 100 + c.offset, 8, c.dx, 4, "");
}

INSTANTIATE_TEST_SUITE_P(
    counters, twin_gun_pattern,
    ::testing::Values(pattern_case{0, true, 0, 2}, pattern_case{2, true, 32, -2}, pattern_case{4, true, 0, 1},
                      pattern_case{6, true, 32, -1}, pattern_case{8, true, 0, 0}, pattern_case{10, true, 32, 0},
                      pattern_case{1, false, 0, 0}, pattern_case{12, false, 0, 0}, pattern_case{64, false, 0, 0},
                      pattern_case{127, false, 0, 0}, pattern_case{128 * 5 + 6, true, 32, -1},
                      pattern_case{-126, true, 32, -2}, pattern_case{-128, true, 0, 2}, pattern_case{-2, false, 0, 0}));

// --- Twin gun: the burst -------------------------------------------------------

// The ship arrives under the gun at counter 12 (frame T). Burst shots in
// frames T+63 .. T+127, muzzles by parity; they replace the pattern shots
// of counter 128 to 138. A new burst starts at T+128.
TEST_F(kind_shots, twin_gun_burst_runs_65_frames_and_flashes_until_its_last) {
    g->counter = 12;
    g->posx = 110;  // 10 right of the gun's x
    g->posy = 150;
    add_enemy(kind::twin_gun, 100, 0, 0, 0, 5);
    std::vector<int32_t> shot_counters;
    std::vector<int32_t> flash_counters;
    for (int frame = 0; frame <= 128; ++frame) {
        const int32_t counter = g->counter;
        t.log.clear();
        const int32_t before = g->enemy_shots.count();
        enemy_frame();
        if (frame == 0) {
            EXPECT_EQ(enemy().timer, 2);
        }
        if (frame == 20) g->posx = 300;  // once started, the burst runs to its end
        const std::vector<shot_record> fired = shots_since(g->enemy_shots, before);
        if (!fired.empty()) {
            shot_counters.push_back(counter);
            expect_shot(fired.back(), (counter & 1) == 0 ? 92 : 140, 8, 0, 4, "counter " + std::to_string(counter));
        }
        const strings flashes = draws_of(enemy_image(8));
        if (!flashes.empty()) {
            EXPECT_EQ(flashes, (strings{"100 8", "147 8"}));
            flash_counters.push_back(counter);
        }
        if (frame == 127) {
            EXPECT_EQ(enemy().timer, 0);
        }
        if (frame == 126) g->posx = 81;  // 19 left: starts the next burst at T+128
    }
    std::vector<int32_t> bursts, flashes;
    for (int32_t c = 12 + 63; c <= 12 + 127; ++c) bursts.push_back(c);
    for (int32_t c = 12; c <= 12 + 126; ++c) flashes.push_back(c);
    EXPECT_EQ(shot_counters, bursts);
    EXPECT_EQ(shot_counters.size(), 65u);
    flashes.push_back(12 + 128);  // the next burst's first frame
    EXPECT_EQ(flash_counters, flashes);
    EXPECT_EQ(enemy().timer, 2);
}

// Standing still 10 pixels to the right: 65 burst shots, 63 frames of the
// pattern only, the next burst.
TEST_F(kind_shots, twin_gun_bursts_again_and_again_under_a_still_ship) {
    g->counter = 100;  // the pattern frames fall outside the bursts
    g->posx = 110;
    g->posy = 150;
    add_enemy(kind::twin_gun, 100, 0, 0, 0, 5);
    std::string fired;  // 'b' burst, 'p' pattern, '.' none, one per frame
    for (int frame = 0; frame < 3 * 128; ++frame) {
        const int32_t before = g->enemy_shots.count();
        enemy_frame();
        if (g->enemy_shots.count() == before) {
            fired += '.';
        } else {
            const int32_t x = g->enemy_shots[g->enemy_shots.count()].x;
            fired += x == 92 || x == 140 ? 'b' : 'p';
        }
    }
    for (int cycle = 0; cycle < 3; ++cycle) {
        const std::string c = fired.substr(static_cast<size_t>(cycle) * 128, 128);
        EXPECT_EQ(c.find('b'), 63u) << cycle;
        EXPECT_EQ(c.find_last_of('b'), 127u) << cycle;
        EXPECT_EQ(std::count(c.begin(), c.end(), 'b'), 65) << cycle;
    }
    EXPECT_EQ(std::count(fired.begin(), fired.end(), 'p'), 3 * 6);
}

struct trigger_case {
    int32_t ddx;  // gun minus ship
    int32_t posy;
    bool touches, triggers;
};

void PrintTo(const trigger_case& c, std::ostream* os) { *os << "gun " << c.ddx << " right of the ship at y " << c.posy; }

class twin_gun_trigger : public kind_test, public ::testing::WithParamInterface<trigger_case> {};

// Both measure from the gun's left edge, not from the middle of its body.
TEST_P(twin_gun_trigger, and_contact_measure_from_its_left_edge) {
    const trigger_case& c = GetParam();
    add_enemy(kind::twin_gun, 100, 0, 0, 0, 5);
    g->posx = 100 - c.ddx;
    g->posy = c.posy;
    update_enemies(*g);
    EXPECT_EQ(g->death, c.touches ? 1 : 0);
    EXPECT_EQ(enemy().timer, c.triggers ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(cases, twin_gun_trigger,
                         ::testing::Values(trigger_case{15, 18, true, true},    // x - posx = 15 at posy 18
                                           trigger_case{15, 20, false, true},   // too low to touch, still under it
                                           trigger_case{16, 18, false, true},   // beyond the contact half-width
                                           trigger_case{19, 150, false, true}, trigger_case{20, 150, false, false},
                                           trigger_case{-19, 150, false, true}, trigger_case{-20, 150, false, false}));

TEST_F(kind_shots, twin_gun_destroyed_in_a_burst_fires_once_more_without_flashes) {
    g->counter = 11;
    g->posx = 100;
    g->posy = 150;
    add_enemy(kind::twin_gun, 100, 0, 0, 0, -1, 70);
    update_enemies(*g);
    ASSERT_EQ(g->enemy_shots.count(), 1);
    EXPECT_EQ(g->enemy_shots[1].x, 140);
    EXPECT_EQ(enemy().kind, kind::explosion);
    EXPECT_EQ(enemy().timer, 0);
    EXPECT_EQ(draws(), (strings{"enemy_image[4] 100 0", "explode_image[0] 100 0"}));
}

// --- Sweeper --------------------------------------------------------------------

struct sweeper_fire_case {
    int32_t posx;
    int32_t shot_dx;
};

void PrintTo(const sweeper_fire_case& c, std::ostream* os) { *os << "ship at x " << c.posx; }

class sweeper_fire : public kind_test, public ::testing::WithParamInterface<sweeper_fire_case> {};

TEST_P(sweeper_fire, one_shot_every_32_updates_drifting_toward_the_ship) {
    const sweeper_fire_case& c = GetParam();
    add_enemy(kind::sweeper, 100, 0, 0, 1, 3);
    g->posx = c.posx;
    std::vector<int> fired_in;
    for (int n = 1; n <= 96; ++n) {
        const int32_t before = g->enemy_shots.count();
        update_enemies(*g);
        const std::vector<shot_record> fired = shots_since(g->enemy_shots, before);
        if (fired.empty()) continue;
        ASSERT_EQ(fired.size(), 1u);
        fired_in.push_back(n);
        expect_shot(fired[0], 100, n, c.shot_dx, 1, "update " + std::to_string(n));  // after this update's move
    }
    EXPECT_EQ(fired_in, (std::vector<int>{32, 64, 96}));
}

INSTANTIATE_TEST_SUITE_P(cases, sweeper_fire, ::testing::Values(
    sweeper_fire_case{50, -2}, sweeper_fire_case{100, 2}, sweeper_fire_case{101, 2}));

// --- Looper ---------------------------------------------------------------------

TEST_F(kind_shots, looper_fires_eight_pairs_during_the_descent) {
    add_enemy(kind::looper, 150, 0, 0, 0, 3);
    std::vector<int> fired_in;
    for (int n = 1; n <= 225 + 1; ++n) {
        const int32_t before = g->enemy_shots.count();
        update_enemies(*g);
        const std::vector<shot_record> fired = shots_since(g->enemy_shots, before);
        if (fired.empty()) continue;
        // One after the other, in neighbouring slots: left, then right.
        ASSERT_EQ(fired.size(), 2u);
        fired_in.push_back(n);
        const std::string where = "update " + std::to_string(n);
        expect_shot(fired[0], 140, enemy().y, 0, 4, where);  // after the move
        expect_shot(fired[1], 163, enemy().y, 0, 4, where);
    }
    EXPECT_EQ(fired_in, (std::vector<int>{1, 9, 17, 25, 33, 41, 49, 57, 226}));
}

TEST_F(kind_shots, looper_spawned_with_no_energy_fires_its_first_pair_and_explodes) {
    add_enemy(kind::looper, 150, 0, 0, 0, 0);
    update_looper(*g, 1);
    EXPECT_EQ(g->enemy_shots.count(), 2);
    EXPECT_EQ(enemy().kind, kind::explosion);
    EXPECT_EQ(enemy().energy, 0);
    EXPECT_EQ(enemy().timer, 1);
}

// --- Escort -----------------------------------------------------------------------

// Its own step: the entry below the screen, a straight shot with the ship's
// sound every 8th update into the player's table, and its end after 256.
TEST_F(kind_shots, escort_enters_at_220_and_fires_32_shots_in_256_updates) {
    add_enemy(kind::escort, 100, 0, 0, -1, 7);
    update_escort(*g, 1);
    EXPECT_EQ(enemy().y, 219);
    EXPECT_EQ(enemy().timer, 2);
    EXPECT_EQ(draws(), strings{"enemy_image[10] 100 219"});

    std::vector<int> fired_in;
    for (int n = 2; n <= 256; ++n) {
        ASSERT_EQ(enemy().kind, kind::escort) << "update " << n;
        EXPECT_EQ(enemy().timer, n);
        const int32_t before = g->shots.count();
        update_escort(*g, 1);
        const std::vector<shot_record> fired = shots_since(g->shots, before);
        if (fired.empty()) continue;
        ASSERT_EQ(fired.size(), 1u);
        fired_in.push_back(n);
        expect_shot(fired[0], 99, 221 - n, 0, -4, "update " + std::to_string(n));  // before this update's move
    }
    std::vector<int> every_eighth;
    for (int n = 8; n <= 256; n += 8) every_eighth.push_back(n);
    EXPECT_EQ(fired_in, every_eighth);
    EXPECT_EQ(sounds(), strings(32, "blast0.wav 32"));
    EXPECT_EQ(g->enemy_shots.count(), 0);

    // The end of its 256th update: an explosion, energy and timer as they were.
    EXPECT_EQ(enemy().kind, kind::explosion);
    EXPECT_EQ(enemy().energy, 7);
    EXPECT_EQ(enemy().timer, 257);
    EXPECT_EQ(enemy().y, -36);
    EXPECT_EQ(last_draw(), "enemy_image[10] 100 -36");
}

struct escort_end_case {
    int32_t energy;              // carried into the explosion unchanged
    int explosion_picture;       // in explode_image; -1 when that frame shows nothing
    strings sounds_of_last_visit;
    uint8_t kind_after;
};

void PrintTo(const escort_end_case& c, std::ostream* os) { *os << "energy " << c.energy; }

class escort_end : public kind_test, public ::testing::WithParamInterface<escort_end_case> {};

// 256 passes from its spawn: the last visit draws the escort, then its
// first explosion frame one drift step further on.
TEST_P(escort_end, explodes_in_the_visit_of_its_256th_update) {
    const escort_end_case& c = GetParam();
    add_enemy(kind::escort, 100, 0, 1, -1, c.energy);
    for (int n = 1; n < 256; ++n) update_enemies(*g);
    ASSERT_EQ(enemy().kind, kind::escort);
    t.log.clear();
    update_enemies(*g);
    // Right to 289 in update 189, turned there, so at 222 after update 256
    // and at y -36; the explosion drifts one step further, to (221, -37).
    const enemy_record& e = enemy();
    EXPECT_EQ(e.timer, 257);
    EXPECT_EQ(e.kind, c.kind_after);
    EXPECT_EQ(e.energy, c.energy + 1);
    EXPECT_EQ(e.x, 221);
    EXPECT_EQ(e.y, -37);
    strings drawn{draw_of(enemy_image(10), 222, -36)};
    if (c.explosion_picture >= 0) drawn.push_back(draw_of(explode_image(c.explosion_picture), 221, -37));
    EXPECT_EQ(draws(), drawn);
    EXPECT_EQ(sounds(), c.sounds_of_last_visit);
}

INSTANTIATE_TEST_SUITE_P(cases, escort_end, ::testing::Values(
    escort_end_case{0, 0, {"blast0.wav 32", "explode.wav 64"}, kind::explosion},
    escort_end_case{-3, 0, {"blast0.wav 32"}, kind::explosion},
    escort_end_case{7, 1, {"blast0.wav 32"}, kind::explosion},
    escort_end_case{16, -1, {"blast0.wav 32"}, kind::explosion},
    escort_end_case{20, -1, {"blast0.wav 32"}, kind::capsule}));  // a capsule at once

TEST_F(kind_shots, escorts_capsule_above_the_top_edge_leaves_in_its_first_update) {
    add_enemy(kind::escort, 100, 0, 0, -1, 0);
    // Its 21 explosion frames are visits 256 to 276.
    for (int n = 1; n <= 276; ++n) update_enemies(*g);
    ASSERT_EQ(g->enemies.count(), 1);
    EXPECT_EQ(enemy().kind, kind::capsule);
    EXPECT_EQ(enemy().y, -36 - 21);
    update_enemies(*g);
    EXPECT_EQ(g->enemies.count(), 0);
}

TEST_F(kind_shots, escorts_shots_pass_through_it_and_hit_other_enemies) {
    // An escort about to fire from (100, 150), a sweeper 30 pixels above it.
    add_enemy(kind::escort, 100, 150, 0, 0, 7, 8);
    add_enemy(kind::sweeper, 99, 120, 0, 0, 3);
    std::vector<int32_t> sweeper_energy;
    for (int frame = 0; frame < 4; ++frame) {
        update_enemies(*g);
        update_shots(*g);
        sweeper_energy.push_back(enemy(2).energy);
    }
    // Drawn at 146 and 142, then at 138 it meets the sweeper's box and is gone.
    EXPECT_EQ(sweeper_energy, (std::vector<int32_t>{3, 3, 2, 2}));
    EXPECT_EQ(g->shots.count(), 0);
    EXPECT_EQ(enemy(1).energy, 7);  // never hit by its own shot
    EXPECT_EQ(sounds(), (strings{"blast0.wav 32", "hit0.wav 32"}));
    EXPECT_EQ(draws_of(bullet_image(0)), (strings{"107 146", "107 142"}));
}

struct escort_hit_case {
    const char* table;
    int32_t energy_after;
    strings sounds;
};

void PrintTo(const escort_hit_case& c, std::ostream* os) { *os << c.table; }

class escort_hits : public kind_test, public ::testing::WithParamInterface<escort_hit_case> {};

// A shot of each table 14 pixels below the escort after its move, where any
// other enemy would be hit: only the side shot's fixed box meets the escort.
TEST_P(escort_hits, only_a_side_shots_fixed_box_stops_on_it) {
    const escort_hit_case& c = GetParam();
    add_enemy(kind::escort, 100, 150, 0, 0, 7, 3);
    update_enemies(*g);
    const std::string table = c.table;
    object_table<shot_record>& shots = table == "shots" ? g->shots : table == "side" ? g->side_shots : g->fast_shots;
    add_shot(shots, {100, 170, 0, -6, 0});
    update_shots(*g);
    update_side_shots(*g);
    update_fast_shots(*g);
    EXPECT_EQ(enemy().energy, c.energy_after);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(shots.count(), c.energy_after == 7 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(cases, escort_hits, ::testing::Values(
    escort_hit_case{"shots", 7, {}},
    escort_hit_case{"side", 6, {"hit0.wav 128"}},
    escort_hit_case{"fast", 7, {}}),
    [](const auto& param_info) { return std::string(param_info.param.table); });

}  // namespace
}  // namespace sf::testing
