// scrollfire: the game. Reads its files from the working directory (and a
// --data folder first) and ends with exit status 1 on every path of play,
// the normal end included; 0 after --help or --version, 2 on a usage error
// or a recording that cannot be had.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "platform/desktop/allegro_platform.h"
#include "platform/desktop/desktop_settings.h"
#include "play/game_options.h"
#include "play/play.h"

int main(int argc, char** argv) {
    sf::game_options options;
    const sf::cli_outcome outcome = sf::read_game_options(argc, argv, options);
    if (outcome.status >= 0) return sf::report(outcome);
    try {
        std::vector<std::string> warnings;
        sf::desktop_settings settings = sf::read_settings_file(sf::settings_file_path(), warnings);
        for (const std::string& w : warnings) std::fprintf(stderr, "scrollfire: %s\n", w.c_str());
        // The command line wins over the settings file.
        if (options.full_screen) settings.full_screen = options.full_screen;
        if (options.scale) settings.scale = options.scale;
        if (!options.grace) options.grace = settings.grace;
        if (!options.hud) options.hud = settings.hud;
        sf::allegro_platform platform(settings, options.data_dir);
        return sf::play_game(platform, platform.keyboard(), options);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "scrollfire: out of memory\n");
    }
    return 1;
}
