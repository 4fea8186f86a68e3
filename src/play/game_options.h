// The game's command line, read before anything is opened, and handed to
// start-up whole. An option not given leaves its field as it is, so the
// settings file (or the default) holds for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/cli_outcome.h"

namespace sf {

struct recording_options {
    std::string record;      // write the keys here; empty: no recording
    bool force = false;      // the recording may replace an existing file
    std::string trace;       // write the trace here; empty: none
    std::string watch;       // show this recording; empty: play
    std::string from;        // play this recording up to at_frame, then hand over
    int64_t at_frame = 0;    // --at: with --from, its moment; alone, the autopilot flies to it
    bool at = false;         // --at was given
};

struct game_options {
    std::optional<bool> full_screen;  // --fullscreen / --window
    std::optional<int> scale;         // --scale N: the frame enlarged N times
    std::string data_dir;             // --data DIR: files looked up there first; empty: none
    recording_options recording;      // --record, --trace, --watch, --from and --at
    // The assists, all off unless chosen here or in the settings file
    // (a watched recording brings its own).
    std::optional<int32_t> grace;     // --grace N: frames after a lost life without another
    std::optional<bool> hud;          // --hud: lives, weapon level and time over the picture
    bool invulnerable = false;        // --invulnerable: the ship loses no life (a test ship)
    bool live = false;                // --live: the level in --data starts again at its moment when its files change
};

// Reads argv into options: go on when the outcome's status is -1, else end
// with it (after --help, --version or a usage error).
cli_outcome read_game_options(int argc, const char* const* argv, game_options& options);

// Where start-up finds one of the game's files: in the --data folder when
// it holds that file, else in the working directory (the game's own folder).
std::string game_file(const game_options& options, const std::string& name);

}  // namespace sf
