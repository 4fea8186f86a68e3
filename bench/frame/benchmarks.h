// The four groups of benchmarks of bench/frame, registered by main.
#pragma once

#include <string>
#include <vector>

#include "level_survey.h"


namespace sf::bench {

// With --smoke every benchmark runs once, on the smallest sizes: a check
// that the benchmark still works, not a measurement.
extern bool smoke;

void register_level_benchmarks(const std::vector<level_survey>& surveys);
void register_growth_benchmarks(const std::string& dir);
void register_pixel_benchmarks(const std::vector<level_survey>& surveys);
void register_table_benchmarks();

}  // namespace sf::bench
