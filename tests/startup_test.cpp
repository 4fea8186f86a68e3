/*
 * Tests what start() makes of the game's files: which missing ones stop it and with what message,
 * and what the others leave in the game. Tests that need other files change the fixture's
 * directory before they call start(), because the files are read there. An empty string from
 * start() means success, otherwise it is the message. The log shows whether the opening tune had
 * begun, and so how far start-up got.
 */
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace sf {
namespace {

using testing::test_game;

struct missing_case {
    const char* file;
    const char* message;
    bool tune_started;  // the first tune starts before the tiles and data files are read
    friend void PrintTo(const missing_case& c, std::ostream* os) { *os << c.file; }
};

class missing_file : public ::testing::TestWithParam<missing_case> {};

TEST_P(missing_file, stops_start_up_with_its_message) {
    const missing_case& c = GetParam();
    test_game t;
    t.dir.remove(c.file);
    EXPECT_EQ(t.start(), c.message);
    EXPECT_EQ(!t.log.of("music").empty(), c.tune_started);
}

// The first seven cases, ship, bullet and explosion pictures, fail before the tune starts; the
// other seven, tiles, background and data files, fail after it. Moving a load across the start of
// the tune therefore breaks a case even if its message stays the same.
INSTANTIATE_TEST_SUITE_P(
    files, missing_file,
    ::testing::Values(
        missing_case{"ship_0.bmp", "Cannot open image file (ship_0)!", false},
        missing_case{"ship_1.bmp", "Cannot open image file (ship_1)!", false},
        missing_case{"ship_2.bmp", "Cannot open image file (ship_2)!", false},
        missing_case{"bullet_0.bmp", "Cannot open image file (bullet_0)!", false},
        missing_case{"bullet_4.bmp", "Cannot open image file (bullet_4)!", false},
        missing_case{"explode0.bmp", "Cannot open image file (explode0)!", false},
        missing_case{"explode3.bmp", "Cannot open image file (explode3)!", false},
        missing_case{"tile00.bmp", "Cannot open image file (tile00)!", true},
        missing_case{"tile03.bmp", "Cannot open image file (tile03)!", true},
        missing_case{"tile10.bmp", "Cannot open image file (tile10)!", true},
        missing_case{"back05.bmp", "Cannot open image file (back05)!", true},
        missing_case{"back_set.dat", "Cannot open level data file!", true},
        missing_case{"data.dat", "Cannot open level data file!", true},
        missing_case{"back.dat", "Cannon open backround data!", true}),
    [](const auto& param_info) {
        // A parameter's test name may not hold a dot, so ship_0.bmp becomes ship_0_bmp.
        std::string name = param_info.param.file;
        for (char& ch : name)
            if (ch == '.') ch = '_';
        return name;
    });

TEST(start_up, a_missing_tune_or_sample_is_no_error_and_is_never_played) {
    test_game t;
    t.dir.remove("swintro.mid");
    t.dir.remove("blast0.wav");
    ASSERT_EQ(t.start(), "");
    EXPECT_TRUE(t.log.of("music").empty());
    t.run(1, {key::space});  // a straight shot would play blast0.wav
    EXPECT_TRUE(t.log.of("sound").empty());
}

TEST(start_up, starts_the_opening_tune) {
    test_game t;
    ASSERT_EQ(t.start(), "");
    // The whole list is compared, so a second tune during start-up would fail here too.
    EXPECT_EQ(t.log.of("music"), std::vector<std::string>{"swintro.mid"});
}

// The first byte of back.dat is never used; the next fourteen fill the rows
// bottom first, and nothing in them is taken as a control code.
TEST(start_up, fills_the_rows_bottom_first_from_the_second_byte) {
    test_game t;
    t.dir.write("back.dat", {99, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 253, 255});
    ASSERT_EQ(t.start(), "");
    // Counting file bytes from 0, byte n lands in row 14 - n: byte 1 goes to row 13 and byte 14,
    // the 255, to row 0.
    std::array<uint8_t, 14> expected = {255, 253, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(t.g->back_data, expected);
}

TEST(start_up, reads_the_patterns_column_by_column_and_a_short_file_as_255) {
    test_game t;
    std::vector<uint8_t> bytes(25);
    // Each byte equals its offset, so an entry tells where it came from: offset n goes to [n /
    // 20][n % 20], as 24 goes to [1][4]. The file ends there, and the entries checked beyond it
    // hold 255.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
    t.dir.write("back_set.dat", bytes);
    ASSERT_EQ(t.start(), "");
    EXPECT_EQ(t.g->files->pattern_table[0][19], 19);
    EXPECT_EQ(t.g->files->pattern_table[1][4], 24);
    EXPECT_EQ(t.g->files->pattern_table[1][5], 255);
    EXPECT_EQ(t.g->files->pattern_table[16][19], 255);
}

// Every picture lands in its own slot: the fixture draws picture i of each
// row in a colour of its own.
TEST(start_up, loads_each_picture_into_its_slot) {
    test_game t;
    ASSERT_EQ(t.start(), "");
    const game& g = *t.g;
    // The function turns an index within the family into a slot of the picture table.
    struct family {
        uint8_t (*picture_id)(int);
        int count;
        int first_colour;
    };
    // The colours run 10 to 12, 20 to 24, 30 to 33 and 40 to 50, with 60 to 67 for the backgrounds
    // below. No two ranges overlap, so a picture in another's slot shows a wrong colour.
    for (const family& f : {family{ship_image, 3, 10}, family{bullet_image, 5, 20}, family{explode_image, 4, 30},
                            family{enemy_image, 11, 40}}) {
        for (int i = 0; i < f.count; ++i) {
            const picture& p = g.files->pictures[f.picture_id(i)];
            // The fixture's sprites: a transparent border, the colour inside.
            EXPECT_EQ(p.pixels()[static_cast<size_t>(5 * p.width() + 5)], f.first_colour + i) << i;
        }
    }
    // Backgrounds are checked at the second pixel of the first row, where the sprites above would
    // have their border.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g.files->pictures[back_image(i)].pixels()[1], 60 + i) << i;
}

// Start-up changes nothing of the play state but the rows and the streams.
TEST(start_up, leaves_the_rest_of_the_play_state_as_a_new_one) {
    test_game t;
    ASSERT_EQ(t.start(), "");
    play_state started = t.g->state();
    const play_state fresh;
    started.back_data = fresh.back_data;
    EXPECT_EQ(started.background_file.position(), 15u);  // the ignored byte and fourteen rows
    // Start-up takes no byte of the level data, so play begins with its first one.
    EXPECT_EQ(started.level_file.position(), 0u);
    started.level_file = fresh.level_file;
    started.background_file = fresh.background_file;
    EXPECT_EQ(started.counter, fresh.counter);
    EXPECT_EQ(started.your_life, fresh.your_life);
    EXPECT_EQ(started.posx, fresh.posx);
    EXPECT_EQ(started.posy, fresh.posy);
    EXPECT_EQ(started.power, fresh.power);
    EXPECT_EQ(started.background_speed, fresh.background_speed);
    // One sum covers all five lists: counts are not negative, so 0 means that each list is empty.
    EXPECT_EQ(started.enemies.count() + started.shots.count() + started.side_shots.count() +
                  started.fast_shots.count() + started.enemy_shots.count(),
              0);
}

}  // namespace
}  // namespace sf
