#include "bench_game.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "replay/autopilot.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace sf::bench {

started_game::started_game(const std::string& dir, platform* over) : plat(dir) {
    g = std::make_unique<game>(over != nullptr ? *over : plat);
    std::string error = start_up(*g);
    if (!error.empty()) throw std::runtime_error(dir + ": " + error);
}

started_game::~started_game() { shut_down(*g); }

void hold_autopilot_keys(headless_platform& plat, const game& g) {
    plat.hold_keys(autopilot_keys(g));
}

}  // namespace sf::bench
