// The web platform against the one that shows nothing: a pack of a game
// folder plays the same game (the same events, frame for frame, and the
// same pixels and palette), a damaged file in the folder gives the same
// message, a folder without a file the game needs is not packed, and the
// player's own level files replace the packed ones, each missing one taken
// from the pack.
#include <gtest/gtest.h>

#include "pack_files.h"
#include "platform/web/web_platform.h"
#include "recording/trace.h"
#include "test_support.h"

namespace sf {
namespace {

struct packed_folder {
    std::vector<uint8_t> bytes;
    std::vector<std::string> left_out;
    game_pack pack;
    std::string error;

    explicit packed_folder(const std::string& dir) {
        pack_builder builder;
        if (!pack_game_folder(dir, "", builder, left_out, error)) return;
        bytes = builder.bytes();
        EXPECT_TRUE(pack.read({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error)) << error;
    }
};

// The keys of frame n: a pattern that moves, fires and rests.
key_set keys_of_frame(int n) {
    key_set held = 0;
    if ((n / 40) % 4 == 1) held |= key_bit(key::left);
    if ((n / 40) % 4 == 3) held |= key_bit(key::right);
    if ((n / 90) % 3 == 0) held |= key_bit(key::up);
    if ((n / 90) % 3 == 2) held |= key_bit(key::down);
    if ((n / 25) % 3 != 0) held |= key_bit(key::space);
    return held;
}

// A game on one platform, drawn and listed, with keys set by the test.
struct game_on {
    fixed_keys keys;
    picture canvas{screen_w, screen_h};
    frame_events events;
    std::string lines;
    game g;
    explicit game_on(platform& p, std::string& message) {
        g.io.keys = &keys;
        g.io.canvas = &canvas;
        g.io.events = &events;
        message = start_up(g, p);
        take();
    }
    ~game_on() { shut_down(g); }
    void take() {
        for (const frame_event& e : events) lines += event_text(e, g) + "\n";
        events.clear();
    }
};

TEST(web_platform, plays_the_packed_game_as_the_folder_plays) {
    std::string message;
    null_platform folder_platform(GAME_DIR);
    game_on from_folder(folder_platform, message);
    ASSERT_EQ(message, "");

    packed_folder folder(GAME_DIR);
    ASSERT_EQ(folder.error, "");
    EXPECT_TRUE(folder.left_out.empty());
    web_platform w(folder.pack);
    game_on from_pack(w, message);
    ASSERT_EQ(message, "");
    EXPECT_EQ(w.screen_palette(), folder_platform.screen_palette());

    for (int n = 0; n < 1500; ++n) {
        from_folder.keys.hold(keys_of_frame(n));
        from_pack.keys.hold(keys_of_frame(n));
        const frame_result a = run_frame(from_folder.g);
        const frame_result b = run_frame(from_pack.g);
        from_folder.take();
        from_pack.take();
        ASSERT_EQ(a, b) << "frame " << n;
        w.show_frame(from_pack.canvas);
        if (n % 100 == 99) {
            ASSERT_TRUE(std::equal(from_pack.canvas.pixels(), from_pack.canvas.pixels() + screen_w * screen_h,
                                   from_folder.canvas.pixels()))
                << "frame " << n;
        }
        if (a != frame_result::go_on) break;
    }
    EXPECT_EQ(from_pack.lines, from_folder.lines);
    // What the page is shown: each pixel in the screen palette.
    const std::array<rgb, 256> colours = full_colours(w.screen_palette());
    const std::vector<uint8_t>& rgba = w.shown_rgba();
    ASSERT_EQ(rgba.size(), static_cast<size_t>(4 * screen_w * screen_h));
    for (size_t i = 0; i < static_cast<size_t>(screen_w * screen_h); ++i) {
        const rgb& c = colours[from_pack.canvas.pixels()[i]];
        ASSERT_EQ((std::array<uint8_t, 4>{rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]}),
                  (std::array<uint8_t, 4>{c.r, c.g, c.b, 255}))
            << "pixel " << i;
    }
}

// A damaged file of the folder: start-up stops with the same message on both.
struct bad_file_case {
    const char* name;
    const char* file;
    std::vector<uint8_t> bytes;
};
void PrintTo(const bad_file_case& c, std::ostream* os) { *os << c.name; }

class web_platform_bad_file : public ::testing::TestWithParam<bad_file_case> {};

TEST_P(web_platform_bad_file, stops_start_up_with_the_desktop_message) {
    const bad_file_case& c = GetParam();
    testing::test_game t;
    t.dir.write(c.file, c.bytes);
    const std::string expected = t.start();
    ASSERT_NE(expected, "");

    packed_folder folder(t.dir.path());
    ASSERT_EQ(folder.error, "");
    web_platform w(folder.pack);
    std::string message;
    game_on g(w, message);
    EXPECT_EQ(message, expected);
}

INSTANTIATE_TEST_SUITE_P(cases, web_platform_bad_file, ::testing::Values(
    bad_file_case{"empty_ship", "ship_1.bmp", {}},
    bad_file_case{"tile_cut_short", "tile03.bmp", {'B', 'M', 0x40, 0, 0, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

// A folder without a file that the game cannot start without is no game:
// the pack names the first such file; a missing sound is only left out.
TEST(web_pack, a_folder_without_a_file_the_game_needs_is_not_packed) {
    for (const char* file : {"ship_1.bmp", "back07.bmp", "data.dat", "back.dat"}) {
        testing::game_dir dir;
        dir.remove(file);
        packed_folder folder(dir.path());
        EXPECT_NE(folder.error.find(dir.path() + "/" + file), std::string::npos) << folder.error;
    }
    testing::game_dir dir;
    dir.remove("hit0.wav");
    packed_folder folder(dir.path());
    EXPECT_EQ(folder.error, "");
    EXPECT_EQ(folder.left_out, std::vector<std::string>{"hit0.wav"});
}

TEST(web_platform, plays_the_player_level_files_in_place_of_the_packed_ones) {
    packed_folder folder(FIXTURE_DIR);
    web_platform w(folder.pack);
    std::string message;

    // A file the player did not give comes from the pack.
    w.use_level({{"data.dat", {}}, {"back_set.dat", {}}});
    {
        game_on g(w, message);
        EXPECT_EQ(message, "");
        EXPECT_EQ(g.g.files->pattern_table[0][0], 255);
        EXPECT_EQ(g.g.back_data[13], 0);  // the fixture's first row
    }
    // Empty files read as 255 throughout, like the end of any file.
    w.use_level({{"data.dat", {}}, {"back_set.dat", {}}, {"back.dat", {7}}});
    {
        game_on g(w, message);
        ASSERT_EQ(message, "");
        EXPECT_EQ(g.g.files->pattern_table[0][0], 255);
        EXPECT_EQ(g.g.back_data[13], 255);
        EXPECT_EQ(run_frame(g.g), frame_result::go_on);
    }
    w.use_level({});
    game_on g(w, message);
    EXPECT_EQ(message, "");
}

TEST(web_pack, a_cut_or_foreign_pack_is_refused) {
    packed_folder folder(FIXTURE_DIR);
    game_pack pack;
    std::string error;
    const auto* bytes = reinterpret_cast<const char*>(folder.bytes.data());
    EXPECT_FALSE(pack.read({bytes, folder.bytes.size() - 1}, error));
    EXPECT_EQ(error, "the pack is cut short or damaged");
    EXPECT_FALSE(pack.read({bytes, 12}, error));
    EXPECT_FALSE(pack.read("GIF89a........", error));
    EXPECT_EQ(error, "not a scrollfire pack");
    EXPECT_EQ(pack.find("ship_0.bmp", pack_kind::file), nullptr);
}

}  // namespace
}  // namespace sf
