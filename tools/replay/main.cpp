// scrollfire-replay: runs the game without a display, with the keys from a
// script or from the autopilot, and writes what it drew and played.
#include <cstdio>
#include <cstring>
#include <new>

#include "replay.h"

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(sf::replay_usage, stdout);
        return 0;
    }
    sf::replay_options options;
    std::string error;
    if (!sf::parse_replay_options(argc, argv, options, error)) {
        std::fprintf(stderr, "scrollfire-replay: %s\n%s", error.c_str(), sf::replay_usage);
        return 2;
    }
    try {
        return sf::run_replay(options);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "Out of memory!\n");
        return 1;
    }
}
