// A first, untimed play of a level by the autopilot: how many frames the
// whole level lasts, how it ended, how large the tables grew, the draws of
// its busiest frame and the share of each phase in the frame cost. The timed
// benchmarks then replay exactly that many frames; the game and the
// autopilot are deterministic, so they make the same frames.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "game/game.h"
#include "shell/frame_loop.h"

namespace sf::bench {


// The phases as timed by the survey: those of the frame loop.
constexpr size_t phase_count = std::tuple_size_v<decltype(frame_phases)>;

struct level_survey {
    std::string name;
    std::string dir;
    int64_t frames = 0;      // the whole level, up to its end
    std::string ending;      // why the survey stopped
    int32_t lives_left = 0;
    // The largest count each table reached.
    int32_t most_enemies = 0, most_enemy_shots = 0, most_shots = 0, most_side_shots = 0, most_fast_shots = 0;
    int64_t busiest_frame = 0;
    play_state before_busiest;           // the play state that frame began with
    std::vector<frame_event> busiest;    // every sprite drawn in it
    int64_t sprite_draws = 0;            // over the whole level
    std::array<double, phase_count> phase_ns{};  // summed over the level
};

// Plays the level in dir to its end (at most max_frames frames). The level
// is over when its script has read past the end of "data.dat" and then
// either the enemy table is empty or 20 seconds of play have passed; or
// when the last life is lost.
level_survey survey_level(const std::string& name, const std::string& dir, int64_t max_frames);

}  // namespace sf::bench
