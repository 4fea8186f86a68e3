// scrollfire-replay: runs the game without a display, with the keys from a
// script or from the autopilot, and writes what it drew and played.
#include <cstdio>
#include <new>

#include "files/game_folder.h"
#include "files/output_file.h"
#include "replay.h"

int main(int argc, char** argv) {
    sf::replay_options options;
    const sf::cli_outcome outcome = sf::read_replay_options(argc, argv, options);
    if (outcome.status >= 0) return sf::report(outcome);
    sf::remove_temporaries_on_signals();
    // The files the game folder lacks come from the game's own, as `scrollfire --data` takes them.
    options.game_folder = sf::tool_game_folder();
    int status = 1;
    try {
        status = sf::run_replay(options);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "scrollfire-replay: out of memory\n");
        return 1;
    }
    // A trace on the standard output that could not be written whole.
    std::string error;
    if (!sf::close_standard_output(error)) {
        std::fprintf(stderr, "scrollfire-replay: %s\n", error.c_str());
        return 2;
    }
    return status;
}
