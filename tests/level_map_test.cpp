// The level map and the kinds' pictures, drawn from the game itself: a small
// level against its reference picture, a spawn moved in the source that
// moves on the map, and one picture per kind, each unlike the others.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "level_map.h"
#include "level_source.h"

namespace {

using namespace sf::level;

// A short level with a tune, a cue, a timed hold, a hold while enemies and
// four kinds.
std::string fixture_source(int bouncer_x) {
    return "patterns\n"
           "pattern sea 00000000000000000000\n"
           "pattern coast 11111111111111111111\n"
           "pattern grass 22222232222222322222\n"
           "rows\n"
           "row sea x35\n"
           "row coast\n"
           "row grass x10\n"
           "hold grass for 20\n"
           "row grass x10\n"
           "hold sea while enemies\n"
           "row sea x10\n"
           "end\n"
           "script\n"
           "tune main\n"
           "spawn bouncer x=" + std::to_string(bouncer_x) + " dy=2\n"
           "wait 1s\n"
           "spawn hoverer x=200 dx=1 dy=1 energy=2\n"
           "wait 2s\n"
           "spawn diver x=144 dy=1\n"
           "cue moan\n"
           "wait clear\n"
           "spawn weaver x=100 dy=2 energy=2\n"
           "wait 3s\n"
           "end\n";
}

const game_pictures& pictures() {
    static const game_pictures loaded = [] {
        game_pictures p;
        std::string error;
        EXPECT_TRUE(p.load(GAME_DIR, "", error)) << error;
        return p;
    }();
    return loaded;
}

gd_picture map_of(int bouncer_x, int64_t to = -1) {
    const parse_result built = parse_level({{"fixture.lvl", fixture_source(bouncer_x)}});
    EXPECT_TRUE(built.ok()) << (built.errors.empty() ? "" : built.errors.front());
    return draw_level_map(built.files, pictures(), {0, to, 0.5});
}

gd_picture read_png(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return nullptr;
    gd_picture p(gdImageCreateFromPng(f));
    std::fclose(f);
    return p;
}

// Pixels that differ, -1 if the sizes do.
long differences(gdImagePtr a, gdImagePtr b) {
    if (gdImageSX(a) != gdImageSX(b) || gdImageSY(a) != gdImageSY(b)) return -1;
    long n = 0;
    for (int y = 0; y < gdImageSY(a); ++y)
        for (int x = 0; x < gdImageSX(a); ++x) n += (gdImageGetTrueColorPixel(a, x, y) & 0xffffff) !=
                                                       (gdImageGetTrueColorPixel(b, x, y) & 0xffffff);
    return n;
}

// The reference was drawn once and looked at. When the map is meant to
// change (a new autopilot plays differently), draw it again with
// SCROLLFIRE_NEW_REFERENCE=1, look at it, and commit it.
TEST(level_map, of_a_small_level_is_its_reference_picture) {
    const std::string reference = std::string(CONTENT_DIR) + "/../tests/golden/level-map-fixture.png";
    const gd_picture drawn = map_of(40);
    ASSERT_TRUE(drawn);
    if (std::getenv("SCROLLFIRE_NEW_REFERENCE") != nullptr) {
        std::string error;
        ASSERT_TRUE(write_png_file(drawn.get(), reference, error)) << error;
        GTEST_SKIP() << "wrote " << reference << ": look at it";
    }
    const gd_picture expected = read_png(reference);
    ASSERT_TRUE(expected) << "cannot read " << reference;
    EXPECT_EQ(differences(drawn.get(), expected.get()), 0)
        << "the map differs from " << reference << " (SCROLLFIRE_NEW_REFERENCE=1 draws it again)";
}

// Columns of the level's picture at half scale: x of the game's screen.
bool column_differs(gdImagePtr a, gdImagePtr b, int screen_x) {
    constexpr int margin = 270;  // the map's left margin
    const int x = margin + screen_x / 2;
    for (int y = 0; y < gdImageSY(a); ++y)
        if (gdImageGetTrueColorPixel(a, x, y) != gdImageGetTrueColorPixel(b, x, y)) return true;
    return false;
}

TEST(level_map, a_spawn_moved_in_the_source_moves_on_the_map) {
    // The first seconds, before the autopilot's play of the two can part.
    const gd_picture before = map_of(40, 3 * 70);
    const gd_picture after = map_of(232, 3 * 70);
    ASSERT_EQ(gdImageSY(before.get()), gdImageSY(after.get()));
    // Its sprite (32 wide) goes from x 40 to x 232: both places change...
    EXPECT_TRUE(column_differs(before.get(), after.get(), 40 + 16));
    EXPECT_TRUE(column_differs(before.get(), after.get(), 232 + 16));
    // ...and the left margin, with the times of the script, does not.
    for (int x = 0; x < 150; ++x)
        for (int y = 0; y < gdImageSY(before.get()); ++y)
            ASSERT_EQ(gdImageGetTrueColorPixel(before.get(), x, y), gdImageGetTrueColorPixel(after.get(), x, y))
                << x << "," << y;
}

// A level of many rows at the fastest speed, drawn four times as large:
// more than one picture can hold, refused rather than drawn.
TEST(level_map, too_large_for_one_picture_is_refused) {
    std::string source = "patterns\npattern sea 00000000000000000000\nrows\nrow sea x15\n";
    for (int i = 0; i < 100; ++i) source += "hold sea for 256\n";
    source += "end\nscript\nspeed 1\nend\n";
    const parse_result built = parse_level({{"tall.lvl", source}});
    ASSERT_TRUE(built.ok()) << (built.errors.empty() ? "" : built.errors.front());
    EXPECT_FALSE(draw_level_map(built.files, pictures(), {0, -1, 4}));
    // A part of it is drawn.
    const gd_picture part = draw_level_map(built.files, pictures(), {0, 70, 4});
    ASSERT_TRUE(part);
    EXPECT_GT(gdImageSY(part.get()), 70 * 16 * 4);
}

// The build draws build/kinds: one picture per kind and the explosion.
TEST(level_map, the_kinds_pictures_of_the_build_differ_kind_from_kind) {
    std::vector<gd_picture> kinds;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BUILD_DIR) + "/kinds")) {
        if (entry.path().extension() != ".png") continue;
        names.push_back(entry.path().filename().string());
        kinds.push_back(read_png(entry.path().string()));
        ASSERT_TRUE(kinds.back()) << names.back();
    }
    ASSERT_EQ(kinds.size(), 10u);
    for (size_t i = 0; i < kinds.size(); ++i)
        for (size_t j = i + 1; j < kinds.size(); ++j)
            EXPECT_GT(differences(kinds[i].get(), kinds[j].get()), 500) << names[i] << " and " << names[j];
}

}  // namespace
