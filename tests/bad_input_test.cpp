// Damaged resource files and huge level files: the game either refuses a
// picture it needs with that picture's message, or plays on without what
// it could not load; it never crashes and never reads more than it uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_support.h"

namespace sf {
namespace {

using testing::test_game;
using bytes = std::vector<uint8_t>;

bytes fixture_file(const std::string& name) {
    std::ifstream f(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(f), {});
}

enum class damage {
    empty, first_10_bytes, first_18_bytes, first_half, first_1200_bytes, text, huge_size, huge_length, run_length, riff_wrapped,
    data_before_format
};

bytes damaged(const std::string& file, damage d) {
    bytes b = fixture_file(file);
    switch (d) {
        case damage::empty: return {};
        case damage::first_10_bytes: b.resize(10); return b;
        case damage::first_18_bytes: b.resize(18); return b;  // a BMP's sizes missing
        case damage::first_1200_bytes: b.resize(1200); return b;  // a 32x32 BMP's pixels start at 1078
        case damage::run_length:  // the compression field of a BMP: run-length coded 8-bit
            b[30] = 1;
            return b;
        case damage::data_before_format: {  // the fixture's WAV: "fmt " (24 bytes) at 12, "data" at 36
            bytes out(b.begin(), b.begin() + 12);
            out.insert(out.end(), b.begin() + 36, b.end());
            out.insert(out.end(), b.begin() + 12, b.begin() + 36);
            return out;
        }
        case damage::riff_wrapped: {  // a MIDI file inside a RIFF "RMID" file
            auto le32 = [](size_t v) { return bytes{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; };
            bytes out = {'R', 'I', 'F', 'F'};
            for (uint8_t c : le32(b.size() + 12)) out.push_back(c);
            out.insert(out.end(), {'R', 'M', 'I', 'D', 'd', 'a', 't', 'a'});
            for (uint8_t c : le32(b.size())) out.push_back(c);
            out.insert(out.end(), b.begin(), b.end());
            return out;
        }
        case damage::first_half: b.resize(b.size() / 2); return b;
        case damage::text: {
            const std::string t = "this is not a picture, a sound or a tune\n";
            return bytes(t.begin(), t.end());
        }
        case damage::huge_size:  // a BMP header claiming 100000 x 100000 pixels
            for (int at : {18, 22}) {
                b[at] = 0xA0; b[at + 1] = 0x86; b[at + 2] = 0x01; b[at + 3] = 0;
            }
            return b;
        case damage::huge_length:
            // The length of a WAV data chunk or a MIDI track: 2^32 - 1, which the
            // library would allocate before it found the file too short.
            std::fill_n(b.begin() + (file.ends_with(".wav") ? 40 : 18), 4, 0xFF);
            return b;
    }
    return b;
}

struct damaged_case {
    const char* name;
    const char* file;
    damage how;
    const char* message;  // "" when the game plays on
    friend void PrintTo(const damaged_case& c, std::ostream* os) { *os << c.name; }
};

class damaged_file : public ::testing::TestWithParam<damaged_case> {};

TEST_P(damaged_file, is_refused_or_left_out) {
    const damaged_case& c = GetParam();
    test_game t;
    t.dir.write(c.file, damaged(c.file, c.how));
    ASSERT_EQ(t.start(), c.message);
    if (*c.message != 0) return;
    // The game plays on; a sound or tune it could not load is never played.
    ASSERT_EQ(t.run(200, {key::space}), frame_result::go_on);
    const std::string file = c.file;
    if (file.ends_with(".wav")) {
        EXPECT_FALSE(t.log.has("sound " + file + " 32"));
    } else if (file.ends_with(".mid")) {
        EXPECT_FALSE(t.log.has("music " + file));
    } else {
        EXPECT_TRUE(t.log.has("sound blast0.wav 32"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    resources, damaged_file,
    ::testing::Values(
        damaged_case{"empty_ship", "ship_0.bmp", damage::empty, "Cannot open image file (ship_0)!"},
        damaged_case{"ship_cut_inside_its_header", "ship_2.bmp", damage::first_10_bytes,
                     "Cannot open image file (ship_2)!"},
        // The header is whole: the library reads what there is, the rest of the picture is lost.
        damaged_case{"ship_cut_in_its_pixels", "ship_1.bmp", damage::first_1200_bytes, ""},
        // Its pixels would lie past the end of the file.
        damaged_case{"ship_cut_in_its_palette", "ship_1.bmp", damage::first_half, "Cannot open image file (ship_1)!"},
        damaged_case{"text_for_a_tile", "tile04.bmp", damage::text, "Cannot open image file (tile04)!"},
        damaged_case{"bullet_without_its_sizes", "bullet_3.bmp", damage::first_18_bytes,
                     "Cannot open image file (bullet_3)!"},
        // The library's run-length decoder writes past the bitmap on damaged runs.
        damaged_case{"run_length_coded_ship", "ship_0.bmp", damage::run_length, "Cannot open image file (ship_0)!"},
        damaged_case{"empty_background_tile", "back07.bmp", damage::empty, "Cannot open image file (back07)!"},
        damaged_case{"ship_claiming_100000_pixels_square", "ship_0.bmp", damage::huge_size,
                     "Cannot open image file (ship_0)!"},
        damaged_case{"explosion_claiming_100000_pixels_square", "explode2.bmp", damage::huge_size,
                     "Cannot open image file (explode2)!"},
        damaged_case{"tile_claiming_100000_pixels_square", "tile10.bmp", damage::huge_size,
                     "Cannot open image file (tile10)!"},
        damaged_case{"empty_sample", "blast0.wav", damage::empty, ""},
        damaged_case{"sample_cut_short", "blast0.wav", damage::first_half, ""},
        damaged_case{"text_for_a_sample", "blast0.wav", damage::text, ""},
        damaged_case{"sample_with_its_data_before_its_format", "hit0.wav", damage::data_before_format, ""},
        damaged_case{"sample_claiming_4_gib", "blast0.wav", damage::huge_length, ""},
        damaged_case{"empty_tune", "swintro.mid", damage::empty, ""},
        damaged_case{"tune_cut_short", "swintro.mid", damage::first_half, ""},
        damaged_case{"tune_claiming_4_gib", "swintro.mid", damage::huge_length, ""},
        damaged_case{"text_for_a_tune", "reckday.mid", damage::text, ""},
        damaged_case{"riff_wrapped_tune", "swintro.mid", damage::riff_wrapped, ""}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A BMP header of any size the game's pictures could have still loads.
TEST(damaged_file, a_large_but_sane_picture_still_loads) {
    test_game t;
    bytes b = fixture_file("ship_0.bmp");
    b[18] = 0; b[19] = 0x10; b[22] = 0; b[23] = 0x10;  // 4096 x 4096, its pixels missing
    t.dir.write("ship_0.bmp", b);
    EXPECT_EQ(t.start(), "");
}

// A huge level file plays like its first bytes (the streams read the files
// whole at start-up, up to a limit far above any level): the same first
// bytes give the same game, whatever follows them. Only the rows differ,
// as they should: where the short file ends, the long one goes on with
// rows of pattern 3.
TEST(huge_level_files, play_like_their_first_bytes) {
    const bytes script = {254, 1, 0, 100, 1, 2, 0, 3, 253, 4, 251, 254, 3, 0, 200, 0, 1, 0, 1};
    const bytes rows = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 6, 5, 254, 3, 4};
    std::vector<std::string> events[2];
    for (int huge = 0; huge < 2; ++huge) {
        test_game t;
        bytes s = script, r = rows;
        if (huge != 0) {
            s.resize(16 << 20, 0);  // 16 MiB: codes that do nothing
            r.resize(16 << 20, 3);
        }
        t.dir.write("data.dat", s);
        t.dir.write("back.dat", r);
        ASSERT_EQ(t.start(), "");
        t.run(160, {key::space, key::left});  // 20 script runs, 40 rows at speed 4
        events[huge] = t.log.of_kinds({"music", "sound", "draw", "frame", "state", "life", "end"});
    }
    EXPECT_EQ(events[0], events[1]);
}

// Spawn records in a row all act in one run: 20,000 of them make 20,000
// enemies in the first frame, and the game goes on with them.
TEST(huge_level_files, twenty_thousand_spawns_in_one_run) {
    test_game t;
    bytes s;
    for (int i = 0; i < 20000; ++i) s.insert(s.end(), {254, 9, 0, static_cast<uint8_t>(i % 250), 0, 0, 0, 1});
    t.dir.write("data.dat", s);
    ASSERT_EQ(t.start(), "");
    EXPECT_EQ(t.run(16, {key::space}), frame_result::go_on);
    EXPECT_EQ(t.g->enemies.count(), 20000);
}

}  // namespace
}  // namespace sf
