// One frame of play, and the loop that makes frames until the game ends.
#pragma once

#include <array>
#include <cstddef>

#include "game/game.h"

namespace sf {

enum class frame_result { go_on, escape, no_lives_left };

// The phases of a frame in the order run_frame runs them, from clearing the
// frame buffer to showing it. A benchmark wraps them with its clocks.
struct frame_phase {
    const char* name;
    void (*run)(game&);
};
extern const std::array<frame_phase, 12> frame_phases;

// Told after each phase of a frame, by its index in frame_phases.
class phase_watcher {
public:
    virtual ~phase_watcher() = default;
    virtual void phase_done(size_t phase) = 0;
};

// Makes one whole frame: the Escape test, every phase, and the life count.
frame_result run_frame(game& g, phase_watcher* watcher = nullptr);

// Makes frames until Escape or the last life; returns why the game ended.
frame_result run_frames(game& g);

}  // namespace sf
