// scrollfire-replay: runs the game without a display, with the keys from a
// script or from the autopilot, and writes what it drew and played.
#include <cstdio>
#include <new>

#include "replay.h"

int main(int argc, char** argv) {
    sf::replay_options options;
    const sf::cli_outcome outcome = sf::read_replay_options(argc, argv, options);
    if (outcome.status >= 0) return sf::report(outcome);
    try {
        return sf::run_replay(options);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "Out of memory!\n");
        return 1;
    }
}
