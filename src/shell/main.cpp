// scrollfire: the game. Reads its files from the working directory (and a
// --data folder first) and ends with exit status 1 on every path of play,
// the normal end included; 0 after --help or --version, 2 on a usage error
// or a recording that cannot be had.
#include <cstdio>
#include <new>

#include "platform/allegro_platform.h"
#include "shell/game_options.h"
#include "shell/recorded_play.h"

int main(int argc, char** argv) {
    sf::game_options options;
    const sf::cli_outcome outcome = sf::read_game_options(argc, argv, options);
    if (outcome.status >= 0) return sf::report(outcome);
    try {
        sf::allegro_platform platform;
        return sf::play_game(platform, options);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "Out of memory!\n");
    }
    return 1;
}
