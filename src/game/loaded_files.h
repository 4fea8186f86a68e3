// What start-up read: the pictures (decoded, held by the game), which tunes
// and samples the platform was given, the background's pattern table and
// the bytes of the two level streams. Nothing here changes during play, and
// every copy of a game's play state shares it, read-only.
#pragma once

#include <array>
#include <cstdint>

#include "game/game_files.h"
#include "game/level_stream.h"
#include "game/palette.h"
#include "game/pixel_copy.h"
#include "game/screen.h"

namespace sf {

constexpr int pattern_count = 17;                 // row patterns in "back_set.dat"
constexpr int row_tiles = screen_w / tile_size;   // 20 tiles a row
using row_pattern = std::array<uint8_t, row_tiles>;
constexpr int pattern_table_bytes = pattern_count * row_tiles;  // the bytes of "back_set.dat" read

struct loaded_files {
    std::array<picture, picture_count> pictures;  // by the table's order: ship_image(0) first
    colour_palette game_palette{};                        // the ship pictures' palette: the screen's
    std::array<bool, tune_count> tunes{};          // loaded, and given to the platform
    std::array<bool, sample_count> samples{};
    std::array<row_pattern, pattern_count> pattern_table{};
    level_bytes level_data;       // "data.dat"
    level_bytes background_data;  // "back.dat"
};

}  // namespace sf
