// Writing 8-bit BMP files with Allegro's own writer, for the tools that
// make the game's pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/palette.h"

namespace sf {

// Writes a w x h picture of palette indices (row by row) with the given
// 256-colour palette, channels 0..255. Returns false if it cannot be written.
bool save_bmp(const std::string& path, int w, int h, const std::vector<uint8_t>& pixels,
              const std::array<rgb, 256>& palette);

// Reads an 8-bit BMP back: its size, pixels and palette. False if it cannot be read.
bool load_bmp(const std::string& path, int& w, int& h, std::vector<uint8_t>& pixels,
              std::array<rgb, 256>& palette);

}  // namespace sf
