// The level script: which code acts in which frame, what a spawn record
// makes, the two waits, the current-byte rule of the tune code, and the
// end of the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "level/level.h"
#include "test_support.h"

namespace sf {
namespace {

using bytes = std::vector<uint8_t>;

std::string describe(const enemy_record& e) {
    return "spawn kind " + std::to_string(e.kind) + " x " + std::to_string(e.x) + " y " + std::to_string(e.y) +
           " dx " + std::to_string(e.dx) + " dy " + std::to_string(e.dy) + " energy " + std::to_string(e.energy) +
           " timer " + std::to_string(e.timer);
}

// Runs only the script, at its cadence of every eighth frame, for the given
// number of frames, and writes what each run did as "F: what" lines: the
// tunes and sounds it started, the speed it set and every enemy it spawned.
// The enemy table is emptied before the run of frame clear_enemies_at,
// which stands in for the enemy pass removing the last enemy.
std::vector<std::string> script_trace(testing::test_game& t, int64_t frames, int64_t clear_enemies_at = -1) {
    game& g = *t.g;
    std::vector<std::string> trace;
    t.log.clear();
    for (int64_t f = 0; f < frames; ++f) {
        g.counter = static_cast<int32_t>(f);
        if (f == clear_enemies_at) g.enemies = {};
        if ((g.counter & 7) != 0) continue;
        const uint8_t speed = g.background_speed;
        const int32_t before = g.enemies.count();
        run_level_script(g);
        // A run acts on its spawns first, then on one other code.
        const std::string at = std::to_string(f) + ": ";
        for (int32_t i = before + 1; i <= g.enemies.count(); ++i) trace.push_back(at + describe(g.enemies[i]));
        for (const std::string& e : t.log.lines()) trace.push_back(at + e);
        t.log.clear();
        if (g.background_speed != speed) trace.push_back(at + "speed " + std::to_string(g.background_speed));
    }
    return trace;
}

struct script_case {
    const char* name;
    bytes script;
    int64_t frames;
    int64_t clear_enemies_at;  // -1: the test never empties the table
    std::vector<std::string> trace;
    friend void PrintTo(const script_case& c, std::ostream* os) { *os << c.name; }
};

class script_runs : public ::testing::TestWithParam<script_case> {};

TEST_P(script_runs, act_in_the_expected_frames) {
    const script_case& c = GetParam();
    testing::test_game t;
    t.dir.write("data.dat", c.script);
    ASSERT_EQ(t.start(), "");
    EXPECT_EQ(script_trace(t, c.frames, c.clear_enemies_at), c.trace);
}

const bytes kind1_at_144 = {254, 1, 0, 144, 0, 2, 0, 3};
const std::string kind1_at_144_text = "spawn kind 1 x 144 y 0 dx 0 dy 2 energy 3 timer 0";

bytes concat(std::initializer_list<bytes> parts) {
    bytes out;
    for (const bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    codes, script_runs,
    ::testing::Values(
        script_case{"empty_script_does_nothing", {}, 200, -1, {}},
        script_case{"codes_0_to_248_and_255_do_nothing_for_one_run",
                    {0, 17, 248, 255, 251},
                    48,
                    -1,
                    {"32: sound moan1.wav 64"}},
        script_case{"moan_at_volume_64", {251, 251}, 24, -1, {"0: sound moan1.wav 64", "8: sound moan1.wav 64"}},
        script_case{"speed_then_next_code_one_run_later", {249, 2, 251}, 16, -1, {"0: speed 2", "8: sound moan1.wav 64"}},
        script_case{"operand_of_249_is_never_a_code",
                    {249, 251, 249, 254, 251},
                    24,
                    -1,
                    {"0: speed 251", "8: speed 254", "16: sound moan1.wav 64"}},
        script_case{"tunes_by_selector",
                    {250, 1, 250, 0, 250, 1},
                    24,
                    -1,
                    {"0: music reckday.mid", "8: music swintro.mid", "16: music reckday.mid"}},
        script_case{"spawn_example", kind1_at_144, 8, -1, {"0: " + kind1_at_144_text}},
        script_case{"spawn_fields_big_endian_and_signed",
                    {254, 7, 1, 44, 255, 128, 1, 2, 254, 200, 255, 255, 127, 129, 255, 255},
                    8,
                    -1,
                    {"0: spawn kind 7 x 300 y 0 dx -1 dy -128 energy 258 timer 0",
                     "0: spawn kind 200 x 65535 y 0 dx 127 dy -127 energy 65535 timer 0"}},
        script_case{"spawns_in_a_row_then_one_more_code_in_the_same_run",
                    concat({kind1_at_144, kind1_at_144, kind1_at_144, {251, 251}}),
                    16,
                    -1,
                    {"0: " + kind1_at_144_text, "0: " + kind1_at_144_text, "0: " + kind1_at_144_text,
                     "0: sound moan1.wav 64", "8: sound moan1.wav 64"}},
        script_case{"wait_1_is_the_same_as_no_wait", {251, 253, 1, 251}, 24, -1,
                    {"0: sound moan1.wav 64", "16: sound moan1.wav 64"}},
        script_case{"wait_4_gives_32_frames", {251, 253, 4, 251}, 48, -1,
                    {"0: sound moan1.wav 64", "40: sound moan1.wav 64"}},
        script_case{"wait_255", {253, 255, 251}, 8 * 256, -1, {"2040: sound moan1.wav 64"}},
        script_case{"wait_0_is_65536_runs", {253, 0, 251}, 8 * 65536 + 8, -1, {"524288: sound moan1.wav 64"}},
        script_case{"spawn_then_enemy_wait_until_the_table_empties",
                    concat({kind1_at_144, {252, 251}}),
                    64,
                    37,
                    {"0: " + kind1_at_144_text, "48: sound moan1.wav 64"}},
        script_case{"enemy_wait_holds_while_enemies_remain", concat({kind1_at_144, {252, 251}}), 800, -1,
                    {"0: " + kind1_at_144_text}},
        script_case{"enemy_wait_on_an_empty_table_still_takes_a_run", {252, 251}, 24, -1,
                    {"16: sound moan1.wav 64"}},
        script_case{"counted_wait_then_enemy_wait",
                    concat({kind1_at_144, {253, 3, 252, 251}}),
                    64,
                    1,
                    {"0: " + kind1_at_144_text, "40: sound moan1.wav 64"}},
        // The tune selector becomes the current byte for the later tests.
        script_case{"250_then_251_plays_the_sound", {250, 251, 251}, 16, -1,
                    {"0: sound moan1.wav 64", "8: sound moan1.wav 64"}},
        script_case{"250_then_254_spawns_and_goes_on", concat({{250}, kind1_at_144, {251}}), 8, -1,
                    {"0: " + kind1_at_144_text, "0: sound moan1.wav 64"}},
        script_case{"250_then_253_waits", {250, 253, 3, 251}, 32, -1, {"24: sound moan1.wav 64"}},
        script_case{"250_then_252_waits_for_enemies", {250, 252, 251}, 24, -1, {"16: sound moan1.wav 64"}},
        script_case{"250_then_249_sets_no_speed", {250, 249, 3, 251}, 24, -1, {"16: sound moan1.wav 64"}},
        script_case{"250_then_2_does_nothing", {250, 2, 251}, 16, -1, {"8: sound moan1.wav 64"}},
        // Reads past the end give 255.
        script_case{"249_cut_short_sets_speed_255", {249}, 64, -1, {"0: speed 255"}},
        script_case{"250_cut_short_starts_no_tune", {250}, 64, -1, {}},
        script_case{"spawn_cut_short", {254, 3, 1}, 64, -1,
                    {"0: spawn kind 3 x 511 y 0 dx -1 dy -1 energy 65535 timer 0"}},
        script_case{"spawn_with_nothing_after_the_code", {254}, 64, -1,
                    {"0: spawn kind 255 x 65535 y 0 dx -1 dy -1 energy 65535 timer 0"}},
        script_case{"nothing_after_the_end", {251}, 8 * 5000, -1, {"0: sound moan1.wav 64"}}),
    [](const ::testing::TestParamInfo<script_case>& i) { return std::string(i.param.name); });

// The count of a counted wait cut short by the end of the file reads as -1,
// so the script waits 65535 runs (and finds only the end after them).
TEST(script_state, wait_cut_short_counts_65534) {
    testing::test_game t;
    t.dir.write("data.dat", {253});
    ASSERT_EQ(t.start(), "");
    run_level_script(*t.g);
    EXPECT_EQ(t.g->wait_for_next_code, 65534);
    EXPECT_EQ(t.g->wait_for_enemies, 0);
}

// A spawn goes to the end of the table, behind the enemies already there.
TEST(script_state, spawn_appends_behind_existing_records) {
    testing::test_game t;
    t.dir.write("data.dat", kind1_at_144);
    ASSERT_EQ(t.start(), "");
    game& g = *t.g;
    g.enemies[g.enemies.append()].x = 7;
    g.enemies[g.enemies.append()].x = 8;
    run_level_script(g);
    ASSERT_EQ(g.enemies.count(), 3);
    EXPECT_EQ(g.enemies[1].x, 7);
    EXPECT_EQ(g.enemies[2].x, 8);
    EXPECT_EQ(describe(g.enemies[3]), kind1_at_144_text);
}

// In play the script runs in frame 0 and in every eighth frame after it.
TEST(script_in_play, runs_in_every_eighth_frame) {
    testing::test_game t;
    t.dir.write("data.dat", {251, 251, 253, 2, 251, 249, 1});
    ASSERT_EQ(t.start(), "");
    t.log.clear();
    t.run(41);
    std::vector<std::string> frames_with_sound;
    std::string frame;
    for (const std::string& e : t.log.lines()) {
        if (e.rfind("frame ", 0) == 0) frame = e.substr(6);
        if (e == "sound moan1.wav 64") frames_with_sound.push_back(frame);
    }
    EXPECT_EQ(frames_with_sound, (std::vector<std::string>{"0", "8", "32"}));
    EXPECT_EQ(t.g->background_speed, 1);
}

}  // namespace
}  // namespace sf
