// scrollfire-autopilot-keys DIR FRAMES [--record [GRACE]]: the keys the
// autopilot holds in the first FRAMES frames of the game in DIR, as a key
// script, so that the browser tests play a long run that any level lets
// live, with keys that both the replay and the page can be given. With
// --record the script is a desktop recording: the header scrollfire
// --record writes for the files of DIR (with the grace assist, when given,
// which the game is then played with), from the same code.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "autopilot/autopilot.h"
#include "platform/null/null_platform.h"
#include "recording/assist_lines.h"
#include "recording/key_script.h"
#include "recording/recording_header.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    const bool record = argc >= 4 && std::string(argv[3]) == "--record";
    if (argc < 3 || argc > 5 || (argc > 3 && !record)) {
        std::fputs("usage: scrollfire-autopilot-keys DIR FRAMES [--record [GRACE]]\n", stderr);
        return 2;
    }
    sf::chosen_assists assists;
    if (argc == 5) assists.rules.grace = static_cast<int32_t>(std::strtol(argv[4], nullptr, 10));
    sf::null_platform plat(argv[1]);
    sf::fixed_keys held;
    sf::game g;
    g.io.keys = &held;
    const std::string error = sf::start_up(g, plat);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    g.assist = assists.rules;
    if (record)
        std::fputs((sf::recording_header(sf::files_in(argv[1]), "scrollfire " SCROLLFIRE_VERSION) +
                    sf::assist_lines(assists)).c_str(),
                   stdout);
    const long frames = std::strtol(argv[2], nullptr, 10);
    sf::key_run run{0, 0};
    for (long n = 0; n < frames; ++n) {
        const sf::key_set keys = sf::autopilot_keys(g);
        held.hold(keys);
        if (!sf::goes_on(run, keys)) {
            if (run.frames > 0) std::fputs(sf::key_script_line(run).c_str(), stdout);
            run = {0, keys};
        }
        ++run.frames;
        if (sf::run_frame(g) != sf::frame_result::go_on) break;
    }
    if (run.frames > 0) std::fputs(sf::key_script_line(run).c_str(), stdout);
    sf::shut_down(g);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
