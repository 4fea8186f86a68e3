// bench/seek: how long `scrollfire --from FILE --at TIME` takes to reach its
// moment. The autopilot plays the default level once, untimed, and its keys
// become the recording; then the recording is played up to 4:00 (16,800
// frames) the way --from plays it: start-up, then quiet frames that draw
// nothing and hand nothing to the platform. Each run starts from nothing: a
// new platform, start-up, every frame.
//
//   build/bench/seek [--game-dir=DIR] [--at=FRAMES] [--runs=N] [--smoke]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "autopilot/autopilot.h"
#include "game/game.h"
#include "platform/null/null_platform.h"
#include "recording/key_script.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The autopilot's keys for the first frames frames of the level in dir, as runs.
std::vector<sf::key_run> autopilot_recording(const std::string& dir, int64_t frames) {
    sf::null_platform plat(dir);
    sf::fixed_keys keys;
    sf::game g;
    g.io.keys = &keys;
    if (!sf::start_up(g, plat).empty()) {
        std::fprintf(stderr, "seek: the game in %s does not start\n", dir.c_str());
        std::exit(1);
    }
    std::vector<sf::key_run> runs;
    for (int64_t f = 0; f < frames; ++f) {
        sf::key_set held = sf::autopilot_keys(g);
        keys.hold(held);
        if (sf::run_frame(g) != sf::frame_result::go_on) {
            std::fprintf(stderr, "seek: the autopilot's game ends at frame %lld, before the moment\n",
                         static_cast<long long>(f));
            std::exit(1);
        }
        if (!runs.empty() && runs.back().held == held && runs.back().frames < sf::max_run_frames) ++runs.back().frames;
        else runs.push_back({1, held});
    }
    sf::shut_down(g);
    return runs;
}

struct seek_time {
    double start_up;
    double frames;
};

seek_time seek(const std::string& dir, const std::vector<sf::key_run>& runs, int64_t at) {
    auto start = std::chrono::steady_clock::now();
    sf::null_platform plat(dir);
    sf::key_script_player script(runs);
    sf::frame_events events;  // what the quiet frames start, for the tune they leave playing
    sf::game g;
    g.io.keys = &script;
    g.io.events = &events;
    if (!sf::start_up(g, plat).empty()) std::exit(1);
    seek_time t{seconds_since(start), 0};
    auto frames_start = std::chrono::steady_clock::now();
    for (int64_t f = 0; f < at; ++f) {
        events.clear();
        if (sf::run_frame(g) != sf::frame_result::go_on) std::exit(1);
    }
    t.frames = seconds_since(frames_start);
    sf::shut_down(g);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = GAME_DIR;
    int64_t at = 4 * 60 * 70;
    int runs = 10;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--game-dir=")) dir = arg.substr(11);
        else if (arg.starts_with("--at=")) at = std::atoll(argv[i] + 5);
        else if (arg.starts_with("--runs=")) runs = std::max(1, std::atoi(argv[i] + 7));
        else if (arg == "--smoke") at = 200, runs = 1;
        else {
            std::fprintf(stderr, "usage: seek [--game-dir=DIR] [--at=FRAMES] [--runs=N] [--smoke]\n");
            return 2;
        }
    }
    std::vector<sf::key_run> recording = autopilot_recording(dir, at);
    std::vector<seek_time> times;
    for (int r = 0; r < runs; ++r) times.push_back(seek(dir, recording, at));
    std::vector<double> totals;
    for (const seek_time& t : times) totals.push_back(t.start_up + t.frames);
    std::sort(totals.begin(), totals.end());
    double best = totals.front();
    double median = totals[totals.size() / 2];
    double frames_median = 0;
    {
        std::vector<double> f;
        for (const seek_time& t : times) f.push_back(t.frames);
        std::sort(f.begin(), f.end());
        frames_median = f[f.size() / 2];
    }
    std::printf("seek to frame %lld (%lld:%02lld) of %s, %zu key lines, %d runs\n", static_cast<long long>(at),
                static_cast<long long>(at / 4200), static_cast<long long>(at / 70 % 60), dir.c_str(),
                recording.size(), runs);
    std::printf("  whole seek (start-up and frames): best %.3f s, median %.3f s\n", best, median);
    std::printf("  quiet frames alone: median %.3f s, %.2f us a frame, %.0f frames/s\n", frames_median,
                frames_median * 1e6 / static_cast<double>(std::max<int64_t>(at, 1)),
                static_cast<double>(at) / std::max(frames_median, 1e-9));
    return 0;
}
