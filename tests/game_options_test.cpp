/*
 * Checks how command-line words become game options, and which path a data file's name then leads
 * to. The parsing tests go through one helper, where status -1 means that the game goes on and 0
 * that it ends with a text. The fixture tests build a real folder on disk and look names up in it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "play/game_options.h"
#include "temp_folder.h"

namespace sf {
namespace {

cli_outcome read(std::vector<const char*> words, game_options& o) {
    // The reader takes a count and an array as main does, so the program's own name has to come
    // first: read({}) passes a count of 1.
    words.insert(words.begin(), "scrollfire");
    return read_game_options(static_cast<int>(words.size()), words.data(), o);
}

TEST(game_options, left_unset_without_options) {
    game_options o;
    EXPECT_EQ(read({}, o).status, -1);
    EXPECT_FALSE(o.full_screen.has_value());
    EXPECT_FALSE(o.scale.has_value());
    EXPECT_EQ(o.data_dir, "");
}

TEST(game_options, the_last_of_window_and_fullscreen_holds) {
    game_options o;
    ASSERT_EQ(read({"--fullscreen", "--window", "--scale", "3"}, o).status, -1);
    EXPECT_EQ(o.full_screen, false);
    EXPECT_EQ(o.scale, 3);
    ASSERT_EQ(read({"--window", "--fullscreen"}, o).status, -1);
    EXPECT_EQ(o.full_screen, true);
}

TEST(game_options, help_and_version_end_with_status_0) {
    game_options o;
    const cli_outcome help = read({"--data", "/", "--help"}, o);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.text.find("--scale N"), std::string::npos);
    const cli_outcome version = read({"--version"}, o);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.text, "scrollfire 1.0\n");
}

class data_folder : public ::testing::Test {
protected:
    void SetUp() override {
        // create_directories also makes dir itself if it is missing, so this has to come before
        // the file is written into it.
        std::filesystem::create_directories(dir / "back.dat");  // a folder where a file should be
        std::ofstream(dir / "data.dat") << "x";
        options.data_dir = dir.string();
    }
    sf::testing::temp_folder folder{"data"};
    std::filesystem::path dir{folder.path()};
    game_options options;
};

// A name that is missing from the folder, one that is a directory there, and an unset data_dir all
// give back the bare name.
TEST_F(data_folder, holds_the_files_it_has_and_the_game_folder_the_rest) {
    EXPECT_EQ(game_file(options, "data.dat"), (dir / "data.dat").string());
    EXPECT_EQ(game_file(options, "ship_0.bmp"), "ship_0.bmp");
    EXPECT_EQ(game_file(options, "back.dat"), "back.dat");
    EXPECT_EQ(game_file(game_options{}, "data.dat"), "data.dat");
}

}  // namespace
}  // namespace sf
