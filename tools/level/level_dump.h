// Writes the three level files back as one level source. Building the text
// gives the same bytes again; what has no readable statement (out-of-range
// values, files cut short) is written as raw bytes.
#pragma once

#include <string>

#include "level_check.h"
#include "level_files.h"

namespace sf::level {

// Each statement's time is written beside it, from the check's run of the
// level within the limits.
std::string dump_level(const level_files& files, const study_limits& limits = {});

}  // namespace sf::level
