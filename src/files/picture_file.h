// A picture file on disk: an 8-bit BMP read whole through the regular-file
// reader, or written whole or not at all (files/output_file.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "formats/bmp_file.h"

namespace sf {

// The picture in path, if it is a regular file the game would take.
std::optional<decoded_picture> read_bmp_file(const std::string& path);

// Writes the w x h picture with that palette; false with error set when it
// cannot be written.
bool write_bmp_file(const std::string& path, int w, int h, std::span<const uint8_t> pixels,
                    const std::array<picture_colour, 256>& palette, std::string& error);

}  // namespace sf
