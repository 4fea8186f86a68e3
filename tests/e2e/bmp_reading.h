// The checkers' reading of a picture file: its size, pixels and palette in
// 0..255, as the game reads it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/picture_file.h"
#include "game/palette.h"

namespace sf {

inline bool load_bmp(const std::string& path, int& w, int& h, std::vector<uint8_t>& pixels,
                     std::array<rgb, 256>& palette) {
    const std::optional<decoded_picture> p = read_bmp_file(path);
    if (!p) return false;
    w = p->w;
    h = p->h;
    pixels = p->pixels;
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {full_channel(p->palette[i].r), full_channel(p->palette[i].g), full_channel(p->palette[i].b)};
    return true;
}

}  // namespace sf
