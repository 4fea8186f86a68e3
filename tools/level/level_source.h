// The level source language: text in, the bytes of data.dat, back.dat and
// back_set.dat out. Errors read "FILE:LINE:COL: message". The format is
// described in docs/level-format.md.
#pragma once

#include <string>
#include <vector>

#include "level_files.h"

namespace sf::level {

struct source_file {
    std::string name;  // as it appears in messages
    std::string text;
};

struct parse_result {
    level_files files;
    std::vector<std::string> errors;    // "FILE:LINE:COL: message"; files are unusable when not empty
    std::vector<std::string> warnings;  // same form
    bool ok() const { return errors.empty(); }
};

// Compiles the sources in order: each section (patterns, rows, script)
// continues where the previous source left it, and pattern names are known
// across all sources.
parse_result parse_level(const std::vector<source_file>& sources);

// The kind names, 0 `capsule` to 8 `escort`; nullptr for other numbers.
const char* kind_name(int kind);

}  // namespace sf::level
