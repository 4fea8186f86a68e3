// The scrolling background: the rows that the row stream brings in across
// each hold and the end, the draw offset at each speed, the tiles drawn, and
// what the game makes of data outside the tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "level/level.h"
#include "test_support.h"

namespace sf {
namespace {

using bytes = std::vector<uint8_t>;

// Bytes 1 to 15 of "back.dat": one ignored byte, then slots 13 down to 0.
const bytes first_rows = {99, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

bytes with_first_rows(const bytes& entries) {
    bytes out = first_rows;
    out.insert(out.end(), entries.begin(), entries.end());
    return out;
}

std::vector<int> repeat(int value, int n) { return std::vector<int>(static_cast<size_t>(n), value); }

std::vector<int> concat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The offset of every background draw listed.
std::vector<int> offsets_of(const frame_events& events) {
    std::vector<int> offsets;
    for (const frame_event& e : events)
        if (e.type == event_type::background) offsets.push_back(e.x);
    return offsets;
}

// An enemy that nothing moves or removes, for the holds that watch the table.
void set_enemies(game& g, bool present) {
    if (present && g.enemies.count() == 0) g.enemies[g.enemies.append()].kind = 200;
    if (!present) g.enemies = {};
}

// Runs only the background for the given frames from counter 0, with one
// enemy in the table in the frames before enemies_until, and gives the
// pattern number of the new top row of every scroll step.
std::vector<int> top_rows(game& g, int frames, int enemies_until) {
    std::vector<int> rows;
    for (int f = 0; f < frames; ++f) {
        g.counter = f;
        set_enemies(g, f < enemies_until);
        bool step = (static_cast<uint32_t>(g.counter) % g.background_speed) == 0;
        update_background(g);
        if (step) rows.push_back(g.back_data[0]);
    }
    return rows;
}

struct stream_case {
    const char* name;
    bytes entries;      // "back.dat" from byte 16 on
    int enemies_until;  // frame from which the enemy table is empty
    std::vector<int> rows;
    friend void PrintTo(const stream_case& c, std::ostream* os) { *os << c.name; }
};

class row_stream : public ::testing::TestWithParam<stream_case> {};

// At speed 1 every frame is a scroll step.
TEST_P(row_stream, gives_the_top_rows) {
    const stream_case& c = GetParam();
    testing::test_game t;
    t.dir.write("back.dat", with_first_rows(c.entries));
    ASSERT_EQ(t.start(), "");
    t.g->background_speed = 1;
    EXPECT_EQ(top_rows(*t.g, static_cast<int>(c.rows.size()), c.enemies_until), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    entries, row_stream,
    ::testing::Values(
        stream_case{"patterns_then_end_of_file", {3, 252, 16, 0, 7}, 0, {3, 252, 16, 0, 7, 0, 0, 0}},
        stream_case{"end_code_stops_reading", {4, 255, 5, 6}, 0, {4, 0, 0, 0, 0}},
        stream_case{"no_entries_at_all", {}, 0, {0, 0, 0}},
        stream_case{"timed_hold_1_gives_two_rows", {254, 5, 1, 6}, 0, {5, 5, 6, 0}},
        stream_case{"timed_hold_3_gives_four_rows", {254, 5, 3, 6}, 0, {5, 5, 5, 5, 6, 0}},
        stream_case{"timed_hold_0_gives_257_rows", {254, 5, 0, 6}, 0, concat({repeat(5, 257), {6, 0}})},
        stream_case{"timed_hold_255_gives_256_rows", {254, 5, 255, 6}, 0, concat({repeat(5, 256), {6, 0}})},
        stream_case{"timed_holds_back_to_back", {254, 5, 1, 254, 6, 2, 7}, 0, {5, 5, 6, 6, 6, 7, 0}},
        stream_case{"timed_hold_ignores_enemies", {254, 5, 1, 6}, 1000, {5, 5, 6, 0}},
        stream_case{"enemy_hold_up_to_the_first_empty_step", {253, 5, 6}, 3, {5, 5, 5, 5, 6, 0}},
        stream_case{"enemy_hold_lasts_while_enemies_remain", {253, 5, 6}, 1000, repeat(5, 300)},
        stream_case{"enemy_hold_without_enemies_is_one_row", {253, 5, 6}, 0, {5, 6, 0}},
        stream_case{"hold_on_252_the_pattern", {252, 253, 252, 6}, 2, {252, 252, 252, 6, 0}},
        // Cut short by the end of the file: the operands read as 255.
        stream_case{"enemy_hold_cut_short", {253}, 2, {255, 255, 255, 0, 0}},
        stream_case{"timed_hold_without_count", {254, 5}, 0, concat({repeat(5, 256), {0}})},
        stream_case{"timed_hold_with_nothing_after_it", {254}, 0, concat({repeat(255, 256), {0}})}),
    [](const ::testing::TestParamInfo<stream_case>& i) { return std::string(i.param.name); });

// Start-up fills the slots bottom first from bytes 2 to 15; the first frame
// scrolls, dropping byte 2 before it is seen, and after the end the rows
// already in place scroll away, leaving pattern 0.
TEST(row_slots, fill_scroll_and_empty) {
    testing::test_game t;
    t.dir.write("back.dat", with_first_rows({20, 255, 21}));
    ASSERT_EQ(t.start(), "");
    game& g = *t.g;
    using slots = std::array<uint8_t, 14>;
    EXPECT_EQ(g.back_data, (slots{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));

    top_rows(g, 1, 0);
    EXPECT_EQ(g.back_data, (slots{20, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(g.end_of_background_data, 0);

    // Frames 1 to 3 at speed 4 only move the rows by the offset.
    for (g.counter = 1; g.counter < 4; ++g.counter) update_background(g);
    EXPECT_EQ(g.back_data, (slots{20, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));

    update_background(g);  // frame 4: the end code
    EXPECT_EQ(g.back_data, (slots{0, 20, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(g.end_of_background_data, 1);

    for (g.counter = 5; g.counter <= 4 * 15; ++g.counter) update_background(g);
    EXPECT_EQ(g.back_data, slots{});
}

struct offset_case {
    const char* name;
    uint8_t speed;
    int32_t first_counter;
    std::vector<int> offsets;  // of consecutive frames from first_counter
    std::string steps;         // 's' a frame that scrolls, '.' one that does not
    friend void PrintTo(const offset_case& c, std::ostream* os) { *os << c.name; }
};

class draw_offset : public ::testing::TestWithParam<offset_case> {};

TEST_P(draw_offset, follows_the_frame_counter) {
    const offset_case& c = GetParam();
    testing::test_game t;
    bytes entries;
    for (int i = 1; i <= 40; ++i) entries.push_back(static_cast<uint8_t>(i));  // every step shows
    t.dir.write("back.dat", with_first_rows(entries));
    ASSERT_EQ(t.start(), "");
    game& g = *t.g;
    t.log.clear();
    g.background_speed = c.speed;
    std::string steps;
    g.counter = c.first_counter;
    for (size_t i = 0; i < c.offsets.size(); ++i) {
        uint8_t top = g.back_data[0];
        update_background(g);
        steps += g.back_data[0] != top ? 's' : '.';
        g.counter = static_cast<int32_t>(static_cast<uint32_t>(g.counter) + 1u);
    }
    EXPECT_EQ(offsets_of(t.events), c.offsets);
    EXPECT_EQ(steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    speeds, draw_offset,
    ::testing::Values(offset_case{"speed_1", 1, 0, {0, 0, 0}, "sss"},
                      offset_case{"speed_3", 3, 0, {0, 5, 10, 0, 5}, "s..s."},
                      offset_case{"speed_4", 4, 0, {0, 4, 8, 12, 0}, "s...s"},
                      offset_case{"speed_5", 5, 0, {0, 3, 6, 9, 12, 0}, "s....s"},
                      offset_case{"speed_255", 255, 253, {15, 15, 0, 0}, "..s."},
                      offset_case{"counter_below_zero", 4, -2, {8, 12, 0, 4}, "..s."},
                      // Speed 0 is taken as 256 frames per row.
                      offset_case{"speed_0_start", 0, 0, {0, 0}, "s."},
                      offset_case{"speed_0_offset_rises_every_16_frames", 0, 15, {0, 1}, ".."},
                      offset_case{"speed_0_next_step_after_256_frames", 0, 254, {15, 15, 0, 0}, "..s."}),
    [](const ::testing::TestParamInfo<offset_case>& i) { return std::string(i.param.name); });

// The fixture tile i is filled with colour 60 + i, but for its top-left
// pixel, which is 100 more.
constexpr uint8_t tile_colour(int tile) { return static_cast<uint8_t>(60 + tile); }
constexpr uint8_t tile_corner_colour(int tile) { return static_cast<uint8_t>(160 + tile); }

uint8_t pixel(const testing::test_game& t, int x, int y) {
    return t.frame_pixels()[static_cast<size_t>(y * 320 + x)];
}

// Every visible pixel line of every tile of a frame at offset 4 shows the
// tile of its row slot and column; slot 0 shows only its bottom 4 lines.
TEST(background_draw, tiles_in_their_places) {
    testing::test_game t;
    bytes patterns;
    for (int p = 0; p < 17; ++p)
        for (int c = 0; c < 20; ++c) patterns.push_back(static_cast<uint8_t>((p * 3 + c) % 8));
    t.dir.write("back_set.dat", patterns);
    ASSERT_EQ(t.start(), "");
    game& g = *t.g;
    g.back_data = {16, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    g.counter = 1;  // no step at speed 4; offset 4
    clear_whole(t.canvas.view());
    update_background(g);
    const std::vector<uint8_t> pixels = t.frame_pixels();
    for (int y = 0; y < 200; ++y) {
        int slot = (y - 4 + 16) / 16;
        bool top_line = (y - 4 + 16) % 16 == 0;
        for (int x = 0; x < 320; ++x) {
            int tile = (g.back_data[static_cast<size_t>(slot)] * 3 + x / 16) % 8;
            uint8_t want = top_line && x % 16 == 0 ? tile_corner_colour(tile) : tile_colour(tile);
            ASSERT_EQ(pixels[static_cast<size_t>(y * 320 + x)], want) << x << "," << y;
        }
    }
}

// Data outside the tables, and files cut short. The bytes stay in the
// tables as read; only the draw falls back to pattern 0 and tile 0.
struct bad_data_case {
    const char* name;
    bytes back_set;               // the whole file
    uint8_t slot_pattern;         // put into every row slot
    std::vector<int> tiles;       // the 20 tiles drawn across
    friend void PrintTo(const bad_data_case& c, std::ostream* os) { *os << c.name; }
};

class bad_data : public ::testing::TestWithParam<bad_data_case> {};

// Pattern p is tile p % 8 all across, except where a case says otherwise.
bytes patterns_with(std::initializer_list<std::pair<int, uint8_t>> changes) {
    bytes out;
    for (int p = 0; p < 17; ++p)
        for (int c = 0; c < 20; ++c) out.push_back(static_cast<uint8_t>(p % 8));
    for (auto [at, value] : changes) out[static_cast<size_t>(at)] = value;
    return out;
}

TEST_P(bad_data, draws_the_fallback) {
    const bad_data_case& c = GetParam();
    testing::test_game t;
    t.dir.write("back_set.dat", c.back_set);
    ASSERT_EQ(t.start(), "");
    game& g = *t.g;
    g.back_data.fill(c.slot_pattern);
    g.counter = 1;
    update_background(g);
    EXPECT_EQ(g.back_data[5], c.slot_pattern);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(pixel(t, 16 * x + 8, 100), tile_colour(c.tiles[static_cast<size_t>(x)])) << "column " << x;
}

std::vector<int> tiles_of(int tile) { return repeat(tile, 20); }

INSTANTIATE_TEST_SUITE_P(
    cases, bad_data,
    ::testing::Values(
        bad_data_case{"pattern_16_is_the_last", patterns_with({{20 * 16 + 3, 7}}), 16,
                      concat({repeat(0, 3), {7}, repeat(0, 16)})},
        bad_data_case{"pattern_17_draws_as_pattern_0", patterns_with({{0, 5}}), 17, concat({{5}, repeat(0, 19)})},
        bad_data_case{"pattern_255_draws_as_pattern_0", patterns_with({{19, 6}}), 255, concat({repeat(0, 19), {6}})},
        bad_data_case{"tile_8_draws_as_tile_0", patterns_with({{20 * 3 + 2, 8}}), 3,
                      concat({{3, 3, 0}, repeat(3, 17)})},
        bad_data_case{"tile_255_draws_as_tile_0", patterns_with({{20 * 7 + 19, 255}}), 7,
                      concat({repeat(7, 19), {0}})},
        bad_data_case{"back_set_cut_short_in_a_pattern", bytes(25, 2), 1, concat({repeat(2, 5), repeat(0, 15)})},
        bad_data_case{"back_set_empty", bytes{}, 4, tiles_of(0)}),
    [](const ::testing::TestParamInfo<bad_data_case>& i) { return std::string(i.param.name); });

// The missing bytes of a short "back_set.dat" are kept as the 255 they read as.
TEST(short_files, back_set_keeps_what_it_read) {
    testing::test_game t;
    t.dir.write("back_set.dat", bytes(25, 2));
    ASSERT_EQ(t.start(), "");
    EXPECT_EQ(t.g->files->pattern_table[1][4], 2);
    EXPECT_EQ(t.g->files->pattern_table[1][5], 255);
    EXPECT_EQ(t.g->files->pattern_table[16][19], 255);
}

// A "back.dat" shorter than 15 bytes leaves 255 in the slots it does not
// reach, drawn as pattern 0, and the data ends at the first step.
TEST(short_files, back_dat_fills_the_rest_with_255) {
    testing::test_game t;
    t.dir.write("back.dat", {99, 3, 2, 1});
    ASSERT_EQ(t.start(), "");
    game& g = *t.g;
    using slots = std::array<uint8_t, 14>;
    EXPECT_EQ(g.back_data, (slots{255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 1, 2, 3}));
    g.counter = 0;
    update_background(g);
    EXPECT_EQ(g.back_data, (slots{0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 1, 2}));
    EXPECT_EQ(g.end_of_background_data, 1);
    // Fixture pattern p is tile p % 8: slot 12 (pattern 1) from 176, slots 1 to 11 pattern 0 as drawn.
    EXPECT_EQ(pixel(t, 40, 180), tile_colour(1));
    EXPECT_EQ(pixel(t, 40, 195), tile_colour(2));
    for (int y = 0; y < 176; y += 15) EXPECT_EQ(pixel(t, 40, y), tile_colour(0)) << y;
}

TEST(short_files, empty_back_dat) {
    testing::test_game t;
    t.dir.write("back.dat", {});
    ASSERT_EQ(t.start(), "");
    game& g = *t.g;
    EXPECT_EQ(g.back_data, (std::array<uint8_t, 14>{255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}));
    t.run(8);
    EXPECT_EQ(g.end_of_background_data, 1);
    EXPECT_EQ(g.back_data[1], 0);
    EXPECT_EQ(g.back_data[2], 255);
}

// In play the script's speed holds from the frame that sets it, and an
// enemy that the script spawns in a frame counts for a hold read in it.
TEST(background_in_play, speed_from_the_script_in_the_same_frame) {
    testing::test_game t;
    t.dir.write("data.dat", {253, 1, 249, 3});
    ASSERT_EQ(t.start(), "");
    t.log.clear();
    t.run(12);
    EXPECT_EQ(offsets_of(t.events), (std::vector<int>{0, 4, 8, 12, 0, 4, 8, 12, 10, 0, 5, 10}));
}

TEST(background_in_play, spawn_of_the_same_frame_starts_an_enemy_hold) {
    testing::test_game t;
    t.dir.write("data.dat", {254, 200, 0, 0, 0, 0, 0, 1});  // an inert record that stays
    t.dir.write("back.dat", with_first_rows({253, 5, 6}));
    ASSERT_EQ(t.start(), "");
    t.run(4 * 10);
    EXPECT_EQ(t.g->back_wait, 2);
    EXPECT_EQ(t.g->back_data[0], 5);
    EXPECT_EQ(t.g->back_data[9], 5);
}

}  // namespace
}  // namespace sf
