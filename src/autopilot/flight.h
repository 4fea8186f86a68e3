// The autopilot's flight through a level, frame by frame, kept so that a
// flight of the same level after an edit can take the keys up to the first
// frame the edit could change, and think only from there.
//
// The game's rules read only the script (data.dat): the rows and the
// patterns change what is drawn, never what happens. The keys the autopilot
// picks before a frame depend on the play state, which the script bytes read
// so far made, and on its look-ahead of 20 frames, in which the script runs
// at most three times and each run reads at most one code that is not a
// spawn (a run while the script waits only counts the wait down). So a
// frame's keys hold for another version of the script as long as both
// versions agree up to the fourth such code after the position of that
// frame (fewer while it waits); the play states then agree too, as they
// come from the same keys and the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/game.h"
#include "game/keys.h"
#include "game/level_stream.h"

namespace sf {

class autopilot_flight {
public:
    // The keys of frame number frame (from 0) of g's game: the flight's own
    // where it may take them, else the autopilot's choice, kept. Frames are
    // asked for in order; asking for an earlier frame again starts the
    // flight over from there.
    key_set keys(const game& g, int64_t frame);

    // Takes from an earlier flight the keys of every frame that a game on
    // this script, with these assists, plays exactly as the earlier one did.
    void take_from(const autopilot_flight& earlier, const level_bytes& script, const assists& assist);

    // Frames whose keys came from an earlier flight, and frames flown so far.
    int64_t taken() const { return taken_; }
    int64_t frames() const { return static_cast<int64_t>(keys_.size()); }

private:
    // The first byte past the part of the script that the keys of a frame,
    // decided at script position `at` with waits_left runs still to wait,
    // may depend on (one more than the size when the end of the file is read).
    size_t reach_from(size_t at, int waits_left);
    // The script flown, its codes decoded.
    void adopt(const level_bytes& script);

    level_bytes script_;
    assists assist_{};
    std::vector<size_t> op_ends_;     // each code's end, in order
    std::vector<bool> op_takes_run_;  // the code is not a spawn
    std::vector<int64_t> op_waits_;   // the runs a wait code then leaves to wait
    std::vector<key_set> keys_;
    std::vector<size_t> reach_;
    int64_t taken_ = 0;
    int64_t reusable_ = 0;            // frames whose keys may be played as they are
};

}  // namespace sf
