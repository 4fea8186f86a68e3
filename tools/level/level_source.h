// The level source language: text in, the bytes of data.dat, back.dat and
// back_set.dat out. Errors read "FILE:LINE:COL: error: message", as a
// compiler's do. The format is described in docs/level-format.md.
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
    // Where each section was first opened (line 0: never), and the first
    // source: what a finding about a file with no bytes points at.
    source_place script_section, rows_section, patterns_section;
    std::string first_file;
};

struct parse_result {
    level_files files;
    source_places places;
    std::vector<std::string> errors;    // "FILE:LINE:COL: error: message"; files are unusable when not empty
    std::vector<std::string> warnings;  // "FILE:LINE:COL: warning: message"
    bool ok() const { return errors.empty(); }
};

// Compiles the sources in order: each section (patterns, rows, script)
// continues where the previous source left it, and pattern names are known
// across all sources.
parse_result parse_level(const std::vector<source_file>& sources);

// The kind names, 0 `capsule` to 8 `escort`; nullptr for other numbers.
const char* kind_name(int kind);

}  // namespace sf::level
