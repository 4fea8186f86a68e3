// The game's own content in build/game: every file start-up loads is there
// and loads, each picture has the size it is drawn at and the one palette,
// the pictures show what they are for, and both tunes are sound MIDI files
// of the intended length with instruments the patch set has.
#include <gtest/gtest.h>

#include "game/palette.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <ostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/picture_file.h"
#include "game/game.h"
#include "platform/null/null_platform.h"
#include "shell/startup.h"

namespace {

const std::string game_dir = GAME_DIR;

struct picture {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    std::array<sf::rgb, 256> palette{};
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)]; }
    int opaque() const { return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](uint8_t p) { return p != 0; })); }
};

picture load(const std::string& name) {
    picture p;
    const std::optional<sf::decoded_picture> d = sf::read_bmp_file(game_dir + "/" + name);
    EXPECT_TRUE(d) << name;
    if (!d) return p;
    p.w = d->w;
    p.h = d->h;
    p.pixels = d->pixels;
    sf::colour_palette six{};
    for (size_t i = 0; i < six.size(); ++i) six[i] = {d->palette[i].r, d->palette[i].g, d->palette[i].b};
    p.palette = sf::full_colours(six);
    return p;
}

// The place of a picture in the game's table.
size_t picture_index(const std::string& name) {
    for (const sf::game_file_row& row : sf::game_files)
        for (int i = 0; row.kind == sf::file_kind::picture && i < row.count; ++i)
            if (sf::file_name(row, i) == name) return static_cast<size_t>(sf::first_of(row) + i);
    ADD_FAILURE() << name << " is not a picture of the game";
    return 0;
}

// palette.txt as Allegro keeps it: 6 bits a channel, unlisted entries black.
std::array<sf::rgb, 256> palette_source() {
    std::array<sf::rgb, 256> pal{};
    std::ifstream in(CONTENT_DIR "/palette.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line.substr(0, line.find('#')));
        int i, r, g, b;
        if (!(f >> i >> r >> g >> b)) continue;
        auto six = [](int v) { return sf::full_channel(sf::six_bit_level(v)); };
        pal[static_cast<size_t>(i)] = {six(r), six(g), six(b)};
    }
    return pal;
}

bool same(const std::array<sf::rgb, 256>& a, const std::array<sf::rgb, 256>& b) {
    for (size_t i = 0; i < 256; ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
    return true;
}

struct image_case {
    std::string name;
    int w, h;
    bool tile;  // drawn with a plain blit: colour 0 would show as black
};

// Every picture start-up loads, at the size it is drawn.
std::vector<image_case> every_image() {
    std::vector<image_case> v;
    for (int i = 0; i < 3; ++i) v.push_back({"ship_" + std::to_string(i) + ".bmp", 32, 32, false});
    for (int i = 0; i < 5; ++i) {
        int size = i == 4 ? 32 : 16;
        v.push_back({"bullet_" + std::to_string(i) + ".bmp", size, size, false});
    }
    for (int i = 0; i < 4; ++i) v.push_back({"explode" + std::to_string(i) + ".bmp", 32, 32, false});
    for (int i = 0; i < 11; ++i) {
        std::string name = (i < 10 ? "tile0" : "tile") + std::to_string(i) + ".bmp";
        v.push_back({name, i == 4 ? 64 : i == 8 ? 16 : 32, i == 8 ? 16 : 32, false});
    }
    for (int i = 0; i < 8; ++i) v.push_back({"back0" + std::to_string(i) + ".bmp", 16, 16, true});
    return v;
}

void PrintTo(const image_case& c, std::ostream* os) { *os << c.name; }

class every_picture : public ::testing::TestWithParam<image_case> {};

TEST_P(every_picture, has_its_drawn_size_the_screen_palette_and_its_transparency) {
    const image_case& c = GetParam();
    picture p = load(c.name);
    ASSERT_EQ(p.w, c.w);
    ASSERT_EQ(p.h, c.h);
    EXPECT_TRUE(same(p.palette, load("ship_2.bmp").palette)) << "not the screen palette";
    if (c.tile) {
        EXPECT_EQ(p.opaque(), c.w * c.h) << "a tile with colour 0 shows black holes";
    } else {
        // A sprite is a shape, not a box: its corners are transparent, and it shows.
        EXPECT_EQ(p.at(0, 0) | p.at(c.w - 1, 0) | p.at(0, c.h - 1) | p.at(c.w - 1, c.h - 1), 0);
        EXPECT_GT(p.opaque(), c.w * c.h / 12);
    }
}

INSTANTIATE_TEST_SUITE_P(content, every_picture, ::testing::ValuesIn(every_image()),
                         [](const auto& param_info) {
                             std::string n = param_info.param.name;
                             return n.substr(0, n.find('.'));
                         });

TEST(content, the_screen_palette_is_the_palette_source) {
    EXPECT_TRUE(same(load("ship_2.bmp").palette, palette_source()));
}

std::vector<uint8_t> file_bytes(const std::string& name) {
    std::ifstream in(game_dir + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Start-up holds every picture as its file has it, in its place of the
// table, and the level files as they are; every tune and sample plays; the
// screen gets the palette source.
TEST(content, start_up_in_the_game_directory_loads_every_file) {
    sf::null_platform plat(game_dir);
    sf::game g;
    ASSERT_EQ(sf::start_up(g, plat), "");
    EXPECT_EQ(every_image().size(), static_cast<size_t>(sf::picture_count));
    ASSERT_NE(g.files->level_data, nullptr);
    ASSERT_NE(g.files->background_data, nullptr);
    EXPECT_EQ(*g.files->level_data, file_bytes("data.dat"));
    EXPECT_EQ(*g.files->background_data, file_bytes("back.dat"));
    const std::vector<uint8_t> patterns = file_bytes("back_set.dat");
    ASSERT_EQ(patterns.size(), static_cast<size_t>(sf::pattern_table_bytes));
    for (size_t p = 0; p < sf::pattern_count; ++p)
        EXPECT_TRUE(std::equal(g.files->pattern_table[p].begin(), g.files->pattern_table[p].end(),
                               patterns.begin() + static_cast<std::ptrdiff_t>(p * sf::row_tiles)))
            << "pattern " << p;
    for (const image_case& c : every_image()) {
        const picture want = load(c.name);
        const sf::picture& got = g.files->pictures[picture_index(c.name)];
        ASSERT_EQ(got.width(), want.w) << c.name;
        ASSERT_EQ(got.height(), want.h) << c.name;
        EXPECT_TRUE(std::equal(want.pixels.begin(), want.pixels.end(), got.pixels())) << c.name;
    }
    for (int t = 0; t < sf::tune_count; ++t) EXPECT_TRUE(g.files->tunes[static_cast<size_t>(t)]) << sf::tune_file(sf::tune(t));
    for (int s = 0; s < sf::sample_count; ++s)
        EXPECT_TRUE(g.files->samples[static_cast<size_t>(s)]) << sf::sample_file(sf::sample(s));
    EXPECT_TRUE(same(sf::full_colours(plat.screen_palette()), palette_source()));
    sf::shut_down(g);
}

TEST(content, each_weapon_level_adds_armament_to_the_ship) {
    int last = 0;
    for (int i = 0; i < 3; ++i) {
        int n = load("ship_" + std::to_string(i) + ".bmp").opaque();
        EXPECT_GT(n, last + 20) << "ship_" << i;
        last = n;
    }
}

// The twin gun's burst shots fall under x 8 and x 56, and its muzzle flashes
// are drawn 16x16 at (0, 8) and (47, 8): the barrels' mouths, the lowest
// pixels of its two outer quarters, must lie there, inside the flashes.
TEST(content, the_twin_gun_muzzles_sit_at_x_8_and_x_56_under_the_flashes) {
    picture p = load("tile04.bmp");
    for (int quarter : {0, 3}) {
        int x0 = quarter * 16, bottom = -1;
        for (int y = 0; y < p.h; ++y)
            for (int x = x0; x < x0 + 16; ++x)
                if (p.at(x, y) != 0) bottom = y;
        ASSERT_GE(bottom, 0);
        double sum = 0;
        int n = 0;
        for (int x = x0; x < x0 + 16; ++x)
            if (p.at(x, bottom) != 0) {
                sum += x + 0.5;
                ++n;
            }
        EXPECT_NEAR(sum / n, quarter == 0 ? 8.5 : 55.5, 1.01) << "muzzle of quarter " << quarter;
        EXPECT_GE(bottom, 12) << "muzzle of quarter " << quarter;
        EXPECT_LE(bottom, 23) << "the flash, drawn from y 8 to 23, misses the mouth";
    }
}

double mean_x(const picture& p, int y0, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.at(x, y) != 0) {
                sum += x;
                ++n;
            }
    return n ? sum / n : 0;
}

// bullet_1 flies right and up, bullet_2 left and up: each leans its way.
TEST(content, the_side_shots_lean_the_way_they_fly) {
    picture right_up = load("bullet_1.bmp"), left_up = load("bullet_2.bmp");
    EXPECT_GT(mean_x(right_up, 0, 8), mean_x(right_up, 8, 16) + 2);
    EXPECT_LT(mean_x(left_up, 0, 8), mean_x(left_up, 8, 16) - 2);
}

double distance(sf::rgb a, sf::rgb b) {
    return std::sqrt(std::pow(a.r - b.r, 2) + std::pow(a.g - b.g, 2) + std::pow(a.b - b.b, 2));
}

// The enemy shot must show on every terrain: its core differs clearly from
// every colour of every tile, and its rim is darker than every tile's average.
TEST(content, the_enemy_shot_stands_out_on_every_tile) {
    picture shot = load("bullet_3.bmp");
    sf::rgb core = shot.palette[shot.at(7, 7)];
    sf::rgb rim = shot.palette[shot.at(7, 2)];
    for (int i = 0; i < 8; ++i) {
        picture t = load("back0" + std::to_string(i) + ".bmp");
        double r = 0, g = 0, b = 0;
        for (uint8_t p : t.pixels) {
            r += t.palette[p].r;
            g += t.palette[p].g;
            b += t.palette[p].b;
        }
        const double n = static_cast<double>(t.pixels.size());
        sf::rgb mean{static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n)};
        EXPECT_GT(distance(core, mean), 120) << "back0" << i;
        EXPECT_LT(rim.r + rim.g + rim.b, mean.r + mean.g + mean.b) << "back0" << i;
        // the hot magenta body is a colour no tile uses
        std::set<uint8_t> used(t.pixels.begin(), t.pixels.end());
        EXPECT_EQ(used.count(shot.at(7, 4)), 0u) << "back0" << i;
    }
}

// The escort fights for the player: it wears the ship's colours.
TEST(content, the_escort_wears_the_ships_colours) {
    picture ship = load("ship_0.bmp"), escort = load("tile10.bmp");
    std::set<uint8_t> ship_colours(ship.pixels.begin(), ship.pixels.end());
    int shared = 0;
    for (uint8_t p : escort.pixels)
        if (p != 0 && ship_colours.count(p)) ++shared;
    EXPECT_GT(shared, escort.opaque() * 8 / 10);
}

// A Standard MIDI File read far enough to know its length in seconds, its
// channels, programs and pitches.
struct midi_summary {
    bool valid = false;
    double seconds = 0;
    std::set<int> channels_with_notes, programs;
    int lowest_note_off_drums = 128;
};

uint32_t be(const std::vector<uint8_t>& d, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | d[at + static_cast<size_t>(i)];
    return v;
}

midi_summary read_midi(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), {});
    midi_summary m;
    if (d.size() < 14 || be(d, 0, 4) != 0x4D546864) return m;
    int tracks = static_cast<int>(be(d, 10, 2));
    double division = be(d, 12, 2);
    // Tempo changes by tick; abc2midi writes them into the first track.
    std::map<uint64_t, double> tempo{{0, 500000}};
    uint64_t end_tick = 0;
    size_t at = 14;
    for (int t = 0; t < tracks; ++t) {
        if (at + 8 > d.size() || be(d, at, 4) != 0x4D54726B) return m;
        size_t end = at + 8 + be(d, at + 4, 4);
        at += 8;
        uint64_t tick = 0;
        uint8_t status = 0;
        while (at < end) {
            uint64_t delta = 0;
            do delta = delta << 7 | (d[at] & 0x7F); while (d[at++] & 0x80);
            tick += delta;
            if (d[at] & 0x80) status = d[at++];
            if (status == 0xFF) {
                uint8_t type = d[at++];
                uint32_t len = 0;
                do len = len << 7 | (d[at] & 0x7F); while (d[at++] & 0x80);
                if (type == 0x51) tempo[tick] = be(d, at, 3);
                at += len;
            } else if (status == 0xF0 || status == 0xF7) {
                uint32_t len = 0;
                do len = len << 7 | (d[at] & 0x7F); while (d[at++] & 0x80);
                at += len;
            } else {
                int channel = (status & 0x0F) + 1, kind = status >> 4;
                if (kind == 0x9 && d[at + 1] > 0) {
                    m.channels_with_notes.insert(channel);
                    if (channel != 10) m.lowest_note_off_drums = std::min<int>(m.lowest_note_off_drums, d[at]);
                }
                if (kind == 0xC) m.programs.insert(d[at]);
                at += kind == 0xC || kind == 0xD ? 1 : 2;
            }
        }
        end_tick = std::max(end_tick, tick);
        at = end;
    }
    uint64_t last = 0;
    double us_per_quarter = 500000;
    for (auto& [tick, us] : tempo) {
        if (tick >= end_tick) break;
        m.seconds += static_cast<double>(tick - last) / division * us_per_quarter / 1e6;
        last = tick;
        us_per_quarter = us;
    }
    m.seconds += static_cast<double>(end_tick - last) / division * us_per_quarter / 1e6;
    m.valid = true;
    return m;
}

// The programs of bank 0 in freepats' index, which the patch set can play.
std::set<int> freepats_programs() {
    std::set<int> programs;
    std::ifstream in("/etc/timidity/freepats.cfg");
    std::string line;
    bool bank0 = false;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string first;
        if (!(f >> first)) continue;
        if (first == "bank" || first == "drumset") {
            int n = -1;
            f >> n;
            bank0 = first == "bank" && n == 0;
        } else if (bank0 && std::isdigit(static_cast<unsigned char>(first[0]))) {
            programs.insert(std::stoi(first));
        }
    }
    return programs;
}

struct tune_case {
    const char* file;
    double seconds;  // bars x beats x 60 / tempo
};

void PrintTo(const tune_case& c, std::ostream* os) { *os << c.file; }

class every_tune : public ::testing::TestWithParam<tune_case> {};

// The loop joins without a gap when the file ends exactly at the end of its
// last bar; drums on channel 10, a bass line, and only patches freepats has.
TEST_P(every_tune, is_a_loop_of_its_length_with_drums_bass_and_known_instruments) {
    midi_summary m = read_midi(game_dir + "/" + GetParam().file);
    ASSERT_TRUE(m.valid);
    EXPECT_NEAR(m.seconds, GetParam().seconds, 0.02);
    EXPECT_GE(m.seconds, 30);
    EXPECT_LE(m.seconds, 120);
    EXPECT_EQ(m.channels_with_notes.count(10), 1u);
    EXPECT_GE(m.channels_with_notes.size(), 4u);
    EXPECT_LT(m.lowest_note_off_drums, 45) << "no bass line";
    std::set<int> known = freepats_programs();
    ASSERT_FALSE(m.programs.empty());
    for (int p : m.programs) EXPECT_EQ(known.count(p), 1u) << "program " << p << " is not in freepats";
}

INSTANTIATE_TEST_SUITE_P(content, every_tune,
                         ::testing::Values(tune_case{"swintro.mid", 16 * 4 * 60 / 96.0},
                                           tune_case{"reckday.mid", 32 * 4 * 60 / 144.0}),
                         [](const auto& param_info) {
                             std::string n = param_info.param.file;
                             return n.substr(0, n.find('.'));
                         });

// Allegro's synth reads default.cfg beside the game program: 1-based
// programs and absolute paths to patches that exist, the drums in a block.
TEST(content, the_patch_index_beside_the_game_lists_every_freepats_instrument) {
    std::ifstream in(BUILD_DIR "/default.cfg");
    ASSERT_TRUE(in);
    std::set<int> programs;
    int drums = 0;
    bool in_drums = false, block_closed = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line == "129 begin_multipatch default blank") {
            in_drums = true;
            continue;
        }
        if (line == "end_multipatch") {
            block_closed = in_drums;
            in_drums = false;
            continue;
        }
        std::istringstream f(line);
        int n;
        std::string path;
        ASSERT_TRUE(f >> n >> path) << line;
        EXPECT_EQ(path[0], '/') << line;
        EXPECT_TRUE(std::ifstream(path).good()) << line;
        if (in_drums) ++drums;
        else programs.insert(n - 1);
    }
    EXPECT_TRUE(block_closed);
    EXPECT_GT(drums, 30);
    EXPECT_EQ(programs, freepats_programs());
}

}  // namespace
