// scrollfire-replay: the game's own start-up, frame loop and phases on the
// headless platform, with the keys from a script or from the autopilot.
#pragma once

#include <cstdint>
#include <string>

#include "cli/cli_outcome.h"

namespace sf {

struct replay_options {
    std::string dir = ".";     // the game directory
    std::string input;         // the key script; empty: none
    bool autopilot = false;
    int64_t frames = -1;       // stop after this many frames; -1: no limit
    std::string trace;         // "-" is the standard output; empty: no trace
    std::string gif;
    std::string png;
    int every = 2;             // every K-th frame goes into the GIF
    int64_t from = 0;          // the first frame of the GIF
    int64_t at = -1;           // the autopilot flies the level to this frame unseen first; -1: no
    std::string record;        // the keys of the whole game as a recording; empty: none
    std::string game_folder;   // the files dir lacks come from here; empty: none
};

// Reads the command line into options: go on when the outcome's status is
// -1, else end with it (after --help, --version or a usage error).
cli_outcome read_replay_options(int argc, const char* const* argv, replay_options& options);

// Runs the replay and returns the exit status: 0 when the game ended by
// Escape, by the last life or by the frame limit; 1 on a start-up failure
// or a game that ended with a table too full; 2 on a bad key script, an
// output that cannot be written or a game that ends before --at. With
// --at, the frames, the trace and the pictures count from the moment.
// Messages go to the standard error stream.
int run_replay(const replay_options& options);

}  // namespace sf
