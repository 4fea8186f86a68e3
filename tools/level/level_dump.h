// Writes the three level files back as one level source. Building the text
// gives the same bytes again; what has no readable statement (out-of-range
// values, files cut short) is written as raw bytes.
#pragma once

#include <string>

#include "level_files.h"

namespace sf::level {

std::string dump_level(const level_files& files);

}  // namespace sf::level
