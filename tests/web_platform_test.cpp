// The web platform against the one that shows nothing: a pack of a game
// folder plays the same game (the same events, frame for frame, and the
// same pixels and palette) and hands the page the samples as the game
// decodes them, a damaged file in the folder gives the same message, a
// folder without a file the game needs is not packed, and the player's own
// level files replace the packed ones, each missing one taken from the
// pack. A game played on it is recorded as the desktop records one, and the
// replay of that recording is the same game.
#include <gtest/gtest.h>

#include "files/regular_file.h"
#include "formats/wav_file.h"
#include "pack_files.h"
#include "platform/web/web_platform.h"
#include "platform/web/web_recording.h"
#include "recording/assist_lines.h"
#include "recording/recording_header.h"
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
        if (!pack_game_folder(dir, builder, left_out, error)) return;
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

// What the page is handed to play: each sample, by its file's name.
class kept_sounds final : public web_sound {
public:
    struct kept {
        int rate, channels;
        std::vector<int16_t> frames;
    };
    std::map<std::string, kept> samples;
    void add_sample(const std::string& file, int rate, int channels, const std::vector<int16_t>& frames) override {
        samples[file] = {rate, channels, frames};
    }
    void play_sample(const std::string&, int) override {}
    void play_tune(const std::string&) override {}
};

TEST(web_platform, hands_the_page_every_sample_as_the_game_decodes_it) {
    for (const char* dir : {GAME_DIR, FIXTURE_DIR}) {
        packed_folder folder(dir);
        kept_sounds page;
        web_platform w(folder.pack, &page);
        std::string message;
        { game_on g(w, message); }
        ASSERT_EQ(message, "");
        ASSERT_EQ(page.samples.size(), static_cast<size_t>(sample_count)) << dir;
        for (const auto& [name, kept] : page.samples) {
            std::vector<uint8_t> file;
            ASSERT_TRUE(read_regular(std::string(dir) + "/" + name, max_sample_bytes, file)) << name;
            const std::optional<decoded_sample> s = decode_wav(file.data(), file.size());
            ASSERT_TRUE(s) << name;
            EXPECT_EQ(kept.rate, s->frequency) << name;
            EXPECT_EQ(kept.channels, s->channels) << name;
            EXPECT_EQ(kept.frames, signed_16_frames(*s)) << name;
        }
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

// A level file of the player's that the page could not read: start-up
// stops with the desktop's message for that file, and the platform names it.
struct unread_case {
    const char* file;
};
void PrintTo(const unread_case& c, std::ostream* os) { *os << c.file; }

class web_platform_unread_level_file : public ::testing::TestWithParam<unread_case> {};

TEST_P(web_platform_unread_level_file, stops_start_up_as_a_missing_file_does_and_is_named) {
    testing::test_game t;
    t.dir.remove(GetParam().file);
    const std::string expected = t.start();
    ASSERT_NE(expected, "");

    packed_folder folder(FIXTURE_DIR);
    web_platform w(folder.pack);
    w.use_level({{"data.dat", {1, 2, 3}}});
    w.cannot_read(GetParam().file);
    EXPECT_TRUE(w.players_file(GetParam().file));
    std::string message;
    game_on g(w, message);
    EXPECT_EQ(message, expected);
    EXPECT_EQ(w.last_refused(), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(cases, web_platform_unread_level_file,
                         ::testing::Values(unread_case{"data.dat"}, unread_case{"back.dat"}, unread_case{"back_set.dat"}),
                         [](const auto& test) {
                             std::string name = test.param.file;
                             name[name.find('.')] = '_';
                             return name;
                         });

TEST(web_platform, says_when_the_player_back_set_is_short_of_its_patterns) {
    packed_folder folder(FIXTURE_DIR);
    web_platform w(folder.pack);
    EXPECT_TRUE(w.level_warnings().empty()) << "the packed level";
    w.use_level({{"back_set.dat", std::vector<uint8_t>(100, 1)}});
    const std::vector<std::string> warnings = w.level_warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "back_set.dat is short: it holds 100 bytes of the 340 of its 17 row patterns, and the "
                           "game reads the rest as 255");
    w.use_level({{"back_set.dat", std::vector<uint8_t>(pattern_table_bytes, 1)}, {"data.dat", {}}});
    EXPECT_TRUE(w.level_warnings().empty());
}

// A game played on the web platform with the assists on, and its
// recording: the desktop's header (the files' checksums as the desktop
// finds them in the folder, the assists), and played by the replay's key
// source on the platform that shows nothing it is the same game, event for
// event, to the Escape that ends both.
TEST(web_recording, is_the_desktop_recording_of_the_game_played) {
    packed_folder folder(GAME_DIR);
    web_platform w(folder.pack);
    std::string message;
    game_on played(w, message);
    ASSERT_EQ(message, "");
    chosen_assists assists;
    assists.rules.grace = 35;
    assists.hud = true;
    played.g.assist = assists.rules;
    web_recording recording;
    recording.begin(w, assists, "scrollfire 1.0");
    int lives_lost = 0;
    for (int n = 0; n < 1500; ++n) {
        played.keys.hold(n == 1499 ? key_bit(key::esc) : keys_of_frame(n));
        const frame_result r = run_frame(played.g);
        if (r != frame_result::escape) recording.add_frame(played.g.io.answered);
        played.take();
        if (r != frame_result::go_on) break;
    }
    for (size_t at = played.lines.find("\nlife "); at != std::string::npos; at = played.lines.find("\nlife ", at + 1))
        ++lives_lost;
    EXPECT_GT(lives_lost, 0) << "the grace is tried";
    EXPECT_EQ(recording.frames(), 1499);

    const std::string text = recording.text();
    EXPECT_EQ(text.rfind("# scrollfire 1.0 recording, made ", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("\n# file data.dat crc32 "), std::string::npos);
    EXPECT_NE(text.find("\n# assist grace 35\n# assist hud\n"), std::string::npos);
    EXPECT_EQ(changed_game_files(text, files_in(GAME_DIR), message), std::vector<std::string>{});
    EXPECT_EQ(message, "");
    chosen_assists read;
    ASSERT_TRUE(read_assists(text, read, message)) << message;
    EXPECT_EQ(read, assists);
    std::vector<key_run> runs;
    ASSERT_TRUE(parse_key_script(text, runs, message)) << message;

    null_platform folder_platform(GAME_DIR);
    key_script_player script(runs);
    game_on replayed(folder_platform, message);
    ASSERT_EQ(message, "");
    replayed.g.io.keys = &script;
    replayed.g.assist = read.rules;
    while (run_frame(replayed.g) == frame_result::go_on) replayed.take();
    replayed.take();
    EXPECT_EQ(replayed.lines, played.lines);
}

TEST(web_recording, starts_a_new_line_when_the_keys_change_or_a_line_is_full) {
    packed_folder folder(FIXTURE_DIR);
    web_platform w(folder.pack);
    web_recording recording;
    recording.begin(w, {}, "scrollfire 1.0");
    for (int n = 0; n < max_run_frames + 1; ++n) recording.add_frame(0);
    recording.add_frame(key_bit(key::left) | key_bit(key::space));
    recording.add_frame(key_bit(key::left) | key_bit(key::space));
    const std::string text = recording.text();
    EXPECT_EQ(text.find("# assist"), std::string::npos) << "no assist, no line";
    EXPECT_EQ(text.substr(text.find("\n1000000")), "\n1000000 -\n1 -\n2 LEFT SPACE\n");
}

// A recording given to the page is read as --watch reads it: its keys and
// assists, the warning when the files differ, the messages naming the file.
TEST(web_recording, a_recording_to_watch_is_read_as_the_desktop_reads_it) {
    packed_folder folder(FIXTURE_DIR);
    web_platform w(folder.pack);
    web_recording made;
    made.begin(w, {}, "scrollfire 1.0");
    made.add_frame(key_bit(key::up));
    watched_recording read;
    std::string message;
    ASSERT_TRUE(read_recording(made.text(), "mine.rec", w, read, message)) << message;
    EXPECT_EQ(read.runs, (std::vector<key_run>{{1, key_bit(key::up)}}));
    EXPECT_EQ(read.warning, "");

    // The same recording over another data.dat.
    w.use_level({{"data.dat", {1, 2, 3}}});
    ASSERT_TRUE(read_recording(made.text(), "mine.rec", w, read, message)) << message;
    EXPECT_EQ(read.warning, changed_files_warning({"data.dat"}));
    EXPECT_NE(read.warning.find("data.dat"), std::string::npos);

    EXPECT_FALSE(read_recording("# assist grace 20\n# assist fly\n5 UP\n", "mine.rec", w, read, message));
    EXPECT_EQ(message, "mine.rec:2: no assist is named 'fly'");
    ASSERT_TRUE(read_recording("# assist grace 20\n5 UP\n", "mine.rec", w, read, message));
    EXPECT_EQ(read.assists.rules.grace, 20);
    EXPECT_FALSE(read_recording("5 UP\n\n3 JUMP\n", "mine.rec", w, read, message));
    EXPECT_EQ(message.rfind("mine.rec:3: unknown key 'JUMP'", 0), 0u) << message;
    EXPECT_FALSE(read_recording("# file data.dat missing\n# file data.dat missing\n5 UP\n", "mine.rec", w, read, message));
    EXPECT_EQ(message, "mine.rec:2: file data.dat named again");
}

}  // namespace
}  // namespace sf
