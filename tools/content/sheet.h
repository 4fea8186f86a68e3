// The review sheet: every image at 4x with its file name, the terrain tiles
// repeated to show their seams, and a sample screen at 2x, as one PNG.
#pragma once

#include <string>
#include <vector>

#include "grid.h"

namespace sf::content {

// images in the order they should appear; false if the PNG cannot be written.
bool write_sheet(const std::string& png_path, const std::vector<image>& images, const palette& pal);

}  // namespace sf::content
