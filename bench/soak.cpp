// scrollfire-soak: one long game of the autopilot on the platform that shows nothing,
// to show that nothing grows while the game runs. A lost life is given back
// at once, so the game never ends by lives and one run covers every frame
// asked for. With --repeat N the level script is played N times over (its
// bytes N times in a row, in a private copy of the folder), so that enemies
// keep coming for hours. Prints the speed, the peak memory, and the memory
// and table sizes after 10,000 frames and at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "platform/null/null_platform.h"
#include "autopilot/autopilot.h"
#include "shell/frame_loop.h"
#include "game/game.h"
#include "shell/startup.h"

namespace {

// A line of /proc/self/status in KiB: VmRSS is the resident memory now,
// VmHWM its peak.
long status_kib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
    return 0;
}

long resident_kib() { return status_kib("VmRSS"); }
long peak_kib() { return status_kib("VmHWM"); }

void print_point(const char* what, long frame, const sf::game& g) {
    std::printf("%s: frame %ld, memory %ld KiB, tables enemies %d enemy_shots %d shots %d side_shots %d fast_shots %d\n",
                what, frame, resident_kib(), g.enemies.count(), g.enemy_shots.count(), g.shots.count(),
                g.side_shots.count(), g.fast_shots.count());
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = ".";
    long frames = 1000000;
    int repeat = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) dir = argv[++i];
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) repeat = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: scrollfire-soak [--dir DIR] [--frames N] [--repeat N]\n");
            return 2;
        }
    }
    std::string copy;
    if (repeat > 1) {
        namespace fs = std::filesystem;
        copy = (fs::temp_directory_path() / ("scrollfire-soak-" + std::to_string(getpid()))).string();
        fs::remove_all(copy);
        fs::copy(dir, copy);
        std::ifstream in(dir + "/data.dat", std::ios::binary);
        const std::string script((std::istreambuf_iterator<char>(in)), {});
        std::ofstream out(copy + "/data.dat", std::ios::binary | std::ios::trunc);
        for (int r = 0; r < repeat; ++r) out << script;
        dir = copy;
        std::printf("the level script %d times over: %zu bytes\n", repeat, script.size() * static_cast<size_t>(repeat));
    }

    sf::null_platform plat(dir);
    sf::fixed_keys keys;
    sf::picture canvas(sf::screen_w, sf::screen_h);
    sf::game g;
    g.io.keys = &keys;
    g.io.canvas = &canvas;
    std::string error = sf::start_up(g, plat);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        if (!copy.empty()) std::filesystem::remove_all(copy);
        return 1;
    }

    constexpr long early_point = 10000;
    int32_t most[5] = {};  // the most records each table held at once
    long last_enemy_frame = 0;
    long lives_given_back = 0;
    long early_kib = 0;
    const auto start = std::chrono::steady_clock::now();
    long frame = 0;
    for (; frame < frames; ++frame) {
        keys.hold(sf::autopilot_keys(g));
        const int32_t lives = g.your_life;
        sf::frame_result r = sf::run_frame(g);
        if (g.your_life < lives) {
            ++lives_given_back;
            g.your_life = lives;
        }
        if (r == sf::frame_result::escape) {
            std::fprintf(stderr, "the autopilot held Escape in frame %ld\n", frame);
            return 1;
        }
        const int32_t counts[5] = {g.enemies.count(), g.enemy_shots.count(), g.shots.count(), g.side_shots.count(),
                                   g.fast_shots.count()};
        for (int t = 0; t < 5; ++t) most[t] = std::max(most[t], counts[t]);
        if (counts[0] > 0) last_enemy_frame = frame;
        if (frame + 1 == early_point) {
            early_kib = resident_kib();
            print_point("early", frame + 1, g);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    print_point("end", frame, g);
    std::printf("frames %ld in %.1f s: %.0f frames/s\n", frame, seconds, static_cast<double>(frame) / seconds);
    std::printf("peak memory %ld KiB; lives lost and given back %ld; counter %d\n", peak_kib(), lives_given_back,
                g.counter);
    std::printf("most records at once: enemies %d enemy_shots %d shots %d side_shots %d fast_shots %d; "
                "the last enemy in frame %ld\n",
                most[0], most[1], most[2], most[3], most[4], last_enemy_frame);
    if (early_kib > 0)
        std::printf("memory at the end is %.1f%% of the memory at frame %ld\n", 100.0 * static_cast<double>(resident_kib()) / static_cast<double>(early_kib),
                    early_point);
    sf::shut_down(g);
    if (!copy.empty()) std::filesystem::remove_all(copy);
    return 0;
}
