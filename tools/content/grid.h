// The text sources of the game's pictures: one palette, and images as pixel
// grids whose characters stand for named palette entries.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/palette.h"

namespace sf::content {

// The shared palette: 256 colours (channels 0..255) and the names of the
// entries that palette.txt lists. Entry 0 is the transparent colour.
struct palette {
    std::array<rgb, 256> colours{};
    std::map<std::string, int> index_of;
};

struct image {
    std::string name;  // file name without ".txt", e.g. "ship_0"
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;  // palette indices, row by row
};

// Both readers return false and put "FILE:LINE: message" into error on a fault.
bool read_palette(const std::string& path, palette& out, std::string& error);
bool read_image(const std::string& path, const palette& pal, image& out, std::string& error);

// Keeps a channel value that survives Allegro's 6-bit palette unchanged,
// the nearest one to v.
uint8_t six_bit_channel(uint8_t v);

}  // namespace sf::content
