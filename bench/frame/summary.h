// The figures that the benchmarks leave behind for the closing summary: the
// comparisons as ratios (frame cost against the frame period, pixel work
// against the memory copy bound, cost per shot-enemy pair).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "level_survey.h"

namespace sf::bench {

struct level_figures {
    double mean_ns = 0, p99_ns = 0, max_ns = 0, frames_per_s = 0;
    int64_t frames = 0;
};

struct pixel_figures {
    double pixel_ns = 0, memcpy_ns = 0;
    long bytes = 0, draws = 0;
};

struct summary {
    std::vector<level_survey> surveys;
    std::map<std::string, level_figures> levels;
    std::map<std::string, pixel_figures> pixels;
    std::map<std::pair<int, int>, double> growth_ns;  // (enemies, shots) -> one frame
    std::map<std::pair<std::string, int>, double> table_ns;  // (operation, records) -> one operation
};

summary& figures();

// Everything above as one closing report on the standard output.
void print_summary();

}  // namespace sf::bench
