// The benchmarks' game: a started game on the platform that shows nothing,
// in a game directory, drawn into its own frame, played by the autopilot;
// nothing is listed unless a benchmark asks.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "game/game.h"
#include "platform/null/null_platform.h"
#include "shell/frame_loop.h"
#include "temp_folder.h"

namespace sf::bench {

// The frame period of the 70 Hz display, in nanoseconds.
constexpr double frame_period_ns = 1e9 / 70.0;

inline int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A copy of a game directory in the temporary folder, removed at the end.
class scratch_dir : public testing::temp_folder {
public:
    explicit scratch_dir(const std::string& from) : temp_folder("bench", from) {}
};

// A game that has been through start-up, drawn into its canvas, with the
// keys set by the benchmark; throws if start-up fails.
struct started_game {
    explicit started_game(const std::string& dir);
    ~started_game();
    started_game(const started_game&) = delete;
    started_game& operator=(const started_game&) = delete;

    null_platform plat;
    fixed_keys keys;
    picture canvas{screen_w, screen_h};
    std::unique_ptr<game> g;
};

// Holds the autopilot's keys for the next frame of the game.
void hold_autopilot_keys(started_game& sg);

}  // namespace sf::bench
