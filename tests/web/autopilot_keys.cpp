// scrollfire-autopilot-keys DIR FRAMES: the keys the autopilot holds in the
// first FRAMES frames of the game in DIR, as a key script, so that the
// browser tests play a long run that any level lets live, with keys that
// both the replay and the page can be given.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "autopilot/autopilot.h"
#include "platform/null/null_platform.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: scrollfire-autopilot-keys DIR FRAMES\n", stderr);
        return 2;
    }
    sf::null_platform plat(argv[1]);
    sf::fixed_keys held;
    sf::game g;
    g.io.keys = &held;
    const std::string error = sf::start_up(g, plat);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const long frames = std::strtol(argv[2], nullptr, 10);
    static const char* const names[] = {"LEFT", "RIGHT", "UP", "DOWN", "SPACE", "ESC"};
    sf::key_set run_keys = 0;
    long run = 0;
    auto end_run = [&] {
        if (run == 0) return;
        std::printf("%ld", run);
        for (unsigned i = 0; i < 6; ++i)
            if ((run_keys >> i) & 1) std::printf(" %s", names[i]);
        std::printf("\n");
    };
    for (long n = 0; n < frames; ++n) {
        const sf::key_set keys = sf::autopilot_keys(g);
        held.hold(keys);
        if (keys != run_keys) {
            end_run();
            run_keys = keys;
            run = 0;
        }
        ++run;
        if (sf::run_frame(g) != sf::frame_result::go_on) break;
    }
    end_run();
    sf::shut_down(g);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
