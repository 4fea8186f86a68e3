// The web platform against the headless one: a pack of a game folder plays
// the same game (the same trace, frame for frame, and the same pixels and
// palette), a damaged file in the folder gives the same message, and the
// player's own level files replace the packed ones.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/pack_files.h"
#include "platform/web_platform.h"
#include "test_support.h"

namespace sf {
namespace {

// Every event, as the trace of the replay would show it.
class event_log final : public headless_listener, public game_observer {
public:
    std::ostringstream out;
    void tune_started(const std::string& file) override { out << "music " << file << "\n"; }
    void sample_started(const std::string& file, int volume) override { out << "sound " << file << " " << volume << "\n"; }
    void sprite_drawn(const std::string& file, int x, int y) override { out << "draw " << file << " " << x << " " << y << "\n"; }
    void frame_begins(const game& g) override { out << "frame " << g.counter << " " << g.posx << " " << g.posy << "\n"; }
    void life_lost(const game& g) override { out << "life " << g.your_life << "\n"; }
};

struct packed_folder {
    std::vector<uint8_t> bytes;
    std::vector<std::string> left_out;
    game_pack pack;

    explicit packed_folder(const std::string& dir) {
        pack_builder builder;
        std::string error;
        EXPECT_TRUE(pack_game_folder(dir, "", builder, left_out, error)) << error;
        bytes = builder.bytes();
        EXPECT_TRUE(pack.read({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error)) << error;
    }
};

// The keys of frame n: a pattern that moves, fires and rests.
void hold_keys_of_frame(int n, headless_platform* h, web_platform* w) {
    for (key k : {key::left, key::right, key::up, key::down, key::space}) {
        bool held = false;
        switch (k) {
            case key::left: held = (n / 40) % 4 == 1; break;
            case key::right: held = (n / 40) % 4 == 3; break;
            case key::up: held = (n / 90) % 3 == 0; break;
            case key::down: held = (n / 90) % 3 == 2; break;
            default: held = (n / 25) % 3 != 0; break;
        }
        if (h != nullptr) h->hold(k, held);
        if (w != nullptr) w->hold(k, held);
    }
}

TEST(web_platform, plays_the_packed_game_as_the_headless_platform_plays_the_folder) {
    event_log headless_log, web_log;
    headless_platform h(GAME_DIR, &headless_log);
    game hg(h);
    hg.observer = &headless_log;
    ASSERT_EQ(start_up(hg), "");

    packed_folder folder(GAME_DIR);
    EXPECT_TRUE(folder.left_out.empty());
    web_platform w(folder.pack, nullptr, &web_log);
    game wg(w);
    wg.observer = &web_log;
    ASSERT_EQ(start_up(wg), "");
    EXPECT_EQ(w.screen_palette().size(), h.screen_palette().size());
    for (size_t i = 0; i < 256; ++i) {
        ASSERT_EQ(w.screen_palette()[i].r, h.screen_palette()[i].r) << "colour " << i;
        ASSERT_EQ(w.screen_palette()[i].g, h.screen_palette()[i].g) << "colour " << i;
        ASSERT_EQ(w.screen_palette()[i].b, h.screen_palette()[i].b) << "colour " << i;
    }

    for (int n = 0; n < 1500; ++n) {
        hold_keys_of_frame(n, &h, nullptr);
        hold_keys_of_frame(n, nullptr, &w);
        frame_result a = run_frame(hg);
        frame_result b = run_frame(wg);
        ASSERT_EQ(a, b) << "frame " << n;
        if (n % 100 == 99) {
            ASSERT_EQ(w.frame_pixels(), h.frame_pixels()) << "frame " << n;
        }
        if (a != frame_result::go_on) break;
    }
    EXPECT_EQ(web_log.out.str(), headless_log.out.str());
    EXPECT_EQ(std::vector<uint8_t>(w.shown_pixels(), w.shown_pixels() + frame_w * frame_h), w.frame_pixels());
    shut_down(hg);
    shut_down(wg);
}

// A damaged or missing file of the folder: start-up stops with the same message on both.
struct bad_file_case {
    const char* name;
    const char* file;
    std::vector<uint8_t> bytes;  // empty: the file is removed
};
void PrintTo(const bad_file_case& c, std::ostream* os) { *os << c.name; }

class web_platform_bad_file : public ::testing::TestWithParam<bad_file_case> {};

TEST_P(web_platform_bad_file, stops_start_up_with_the_desktop_message) {
    const bad_file_case& c = GetParam();
    testing::test_game t;
    if (c.bytes.empty()) t.dir.remove(c.file);
    else t.dir.write(c.file, c.bytes);
    const std::string expected = t.start();
    ASSERT_NE(expected, "");

    packed_folder folder(t.dir.path());
    web_platform w(folder.pack);
    game g(w);
    EXPECT_EQ(start_up(g), expected);
    shut_down(g);
}

INSTANTIATE_TEST_SUITE_P(cases, web_platform_bad_file, ::testing::Values(
    bad_file_case{"missing_ship", "ship_1.bmp", {}},
    bad_file_case{"tile_cut_short", "tile03.bmp", {'B', 'M', 0x40, 0, 0, 0}},
    bad_file_case{"missing_level", "data.dat", {}},
    bad_file_case{"missing_background", "back.dat", {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(web_platform, plays_the_player_level_files_in_place_of_the_packed_ones) {
    packed_folder folder(FIXTURE_DIR);
    web_platform w(folder.pack);

    // Without back.dat the level cannot start, as on the desktop.
    w.use_level({{"data.dat", {}}, {"back_set.dat", {}}});
    {
        game g(w);
        EXPECT_EQ(start_up(g), "Cannon open backround data!");
        shut_down(g);
    }
    // Empty files read as 255 throughout, like the end of any file.
    w.use_level({{"data.dat", {}}, {"back_set.dat", {}}, {"back.dat", {7}}});
    {
        game g(w);
        ASSERT_EQ(start_up(g), "");
        EXPECT_EQ(g.pattern_table[0][0], 255);
        EXPECT_EQ(g.back_data[13], 255);
        EXPECT_EQ(run_frame(g), frame_result::go_on);
        shut_down(g);
    }
    w.use_packed_level();
    game g(w);
    EXPECT_EQ(start_up(g), "");
    shut_down(g);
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
    EXPECT_EQ(pack.find("ship_0.bmp", pack_kind::picture), nullptr);
}

}  // namespace
}  // namespace sf
