/*
 * Starts a game on the null platform for as long as a started_game lives, and feeds it the
 * autopilot's keys one frame at a time.
 */
#include "bench_game.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "autopilot/autopilot.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace sf::bench {

started_game::started_game(const std::string& dir) : plat(dir), g(std::make_unique<game>()) {
    g->io.keys = &keys;
    g->io.canvas = &canvas;
    std::string error = start_up(*g, plat);
    // After this throw the destructor does not run, so shut_down is not called.
    if (!error.empty()) throw std::runtime_error(dir + ": " + error);
}

started_game::~started_game() { shut_down(*g); }

void hold_autopilot_keys(started_game& sg) { sg.keys.hold(autopilot_keys(*sg.g)); }

}  // namespace sf::bench
