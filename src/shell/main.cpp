// scrollfire: the game. Reads its files from the working directory and
// ends with exit status 1 on every path, the normal end included.
#include <cstdio>
#include <new>

#include "platform/allegro_platform.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"

int main() {
    try {
        sf::allegro_platform platform;
        sf::game g(platform);
        std::string error = sf::start_up(g);
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        sf::run_frames(g);
        sf::shut_down(g);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "Out of memory!\n");
    }
    return 1;
}
