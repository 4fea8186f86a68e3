// The level's phases: the script and the scrolling background.
#pragma once

#include "game/game.h"

namespace sf {

void run_level_script(game& g);   // every eighth frame
void update_background(game& g);  // scroll when due, then draw every row

// Nothing can come any more, whatever the player does: the script has read
// its whole file and waits for nothing, and no enemy nor enemy shot is left.
bool level_over(const play_state& g);

// The tiles of a row slot. A pattern number past the table (17 to 255, as
// a bad or cut-short file gives) draws as pattern 0.
const row_pattern& row_pattern_of(const loaded_files& f, uint8_t pattern);

// A tile number past the tiles (8 to 255) draws as tile 0.
constexpr int tile_picture(uint8_t tile) { return tile < back_tile_count ? tile : 0; }

}  // namespace sf
