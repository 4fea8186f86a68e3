// The level map: the whole level as one tall picture, start at the bottom,
// as the autopilot flies it. Every row, sprite, path, time and count on it
// comes from the game itself (level_run.h, lone_enemy.h).
#pragma once

#include <cstdint>
#include <string>

#include "level_files.h"
#include "level_pictures.h"

namespace sf::level {

struct map_options {
    int64_t from = 0;   // the first frame shown
    int64_t to = -1;    // the last frame shown; -1: the end of the level
    double scale = 1;   // of the background and sprites; the margins keep their size
    bool strip = false; // one tall strip; else columns side by side, at most largest_side in each direction
};

// The largest side of a map in columns, in pixels, so that common viewers open it.
inline constexpr int largest_side = 16384;

// Draws the map of the level in files with the pictures of a game folder;
// an empty picture if the map is too large to be made as one.
gd_picture draw_level_map(const level_files& files, const game_pictures& pictures, const map_options& options);

// The kinds' pictures: each kind 0 to 8 and the explosion alone on a black
// screen for its first seconds, with typical values: its path, its sprite
// every half second, and the ship where it stays. Files "kind-N-NAME.png"
// in dir; false with a message if one cannot be written.
bool draw_kind_pictures(const game_pictures& pictures, const std::string& dir, std::string& error);

}  // namespace sf::level
