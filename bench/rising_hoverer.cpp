// bench/rising-hoverer (build/bench/rising-hoverer): a level whose one
// hoverer rises for ever (dy -128) and goes on firing. Its shots fall back
// two pixels a frame from ever higher up, so enemy_shots grows with the time
// played. Plays one simulated hour and one simulated day (70 frames a
// second) with the ship held still, and prints the table's size and the cost
// of a frame at each end: the rules alone, and the whole frame drawn on the
// platform that shows nothing. --hours=H plays H hours instead of the day.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame/bench_game.h"
#include "shell/frame_loop.h"

namespace sf::bench {
namespace {

constexpr int64_t frames_per_hour = 70 * 60 * 60;
constexpr int timed_frames = 1000;

// Spawn a hoverer at x 100, dx 0, dy -128, energy 1; then the script ends.
// The ship, held still at x 160, is out of the way of its shots.
const std::vector<uint8_t> rising_hoverer_script = {254, 2, 0, 100, 0, 128, 0, 1, 255};

// Mean nanoseconds a frame over timed_frames frames of g from its state now
// (g is left where it was).
double frame_ns(game& g) {
    const play_state kept = g.state();
    const int64_t t0 = now_ns();
    for (int i = 0; i < timed_frames; ++i) run_frame(g);
    const double ns = static_cast<double>(now_ns() - t0) / timed_frames;
    g.state() = kept;
    return ns;
}

void report(const char* when, int64_t frames, game& rules, game& drawn, double seconds) {
    drawn.state() = rules.state();
    const int32_t shots = rules.enemy_shots.count();
    std::printf("%-6s %10lld frames  %8d enemy shots (%6.1f MB)  frame: rules %8.1f us, drawn %8.1f us"
                "  (%.0f s to play)\n",
                when, static_cast<long long>(frames), shots,
                static_cast<double>(shots) * sizeof(shot_record) / 1e6, frame_ns(rules) / 1e3,
                frame_ns(drawn) / 1e3, seconds);
    std::fflush(stdout);
}

}  // namespace
}  // namespace sf::bench

int main(int argc, char** argv) {
    using namespace sf;
    using namespace sf::bench;
    int64_t hours = 24;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--hours=", 8) == 0) hours = std::max(1L, std::atol(argv[i] + 8));
        else {
            std::fprintf(stderr, "usage: rising-hoverer [--hours=H]\n");
            return 2;
        }
    }
    scratch_dir dir(GAME_DIR);
    dir.write("data.dat", rising_hoverer_script);
    started_game drawn(dir.path());
    // The rules alone: the same game, drawing nothing.
    fixed_keys none;
    game rules;
    rules.files = drawn.g->files;
    rules.state() = drawn.g->state();
    rules.io.keys = &none;

    const int64_t t0 = now_ns();
    for (int64_t f = 1; f <= hours * frames_per_hour; ++f) {
        run_frame(rules);
        if (f == frames_per_hour || f == hours * frames_per_hour)
            report(f == frames_per_hour ? "hour" : "end", f, rules, *drawn.g,
                   static_cast<double>(now_ns() - t0) / 1e9);
    }
    return 0;
}
