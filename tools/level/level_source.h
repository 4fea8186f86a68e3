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

// Where a byte of the level files was written: a source line and column.
struct source_place {
    std::string file;
    int line = 0;
    int col = 0;
};
struct source_places {
    std::vector<source_place> script, rows, patterns;  // one per byte of data.dat, back.dat, back_set.dat
};

struct parse_result {
    level_files files;
    source_places places;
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
