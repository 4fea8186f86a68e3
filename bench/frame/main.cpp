// bench/frame: the cost of a frame of scrollfire on the headless platform.
//   build/bench/frame [--game-dir=DIR] [--max-frames=N] [--smoke] [benchmark flags]
// Plays the default level (DIR as it is, by default build/game) and a busy
// hand-made level (DIR with its own level script) by the autopilot, then
// runs the benchmarks and closes with a summary of the figures as ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench_game.h"
#include "benchmarks.h"
#include "busy_level.h"
#include "summary.h"

namespace sf::bench {
bool smoke = false;
}

int main(int argc, char** argv) {
    using namespace sf::bench;
    benchmark::Initialize(&argc, argv);
    std::string dir = GAME_DIR;
    long long max_frames = 60 * 70 * 15;  // a quarter of an hour of play
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--game-dir=", 11) == 0) dir = argv[i] + 11;
        else if (std::strncmp(argv[i], "--max-frames=", 13) == 0) max_frames = std::atoll(argv[i] + 13);
        else if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
        else {
            std::fprintf(stderr, "frame: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (smoke) max_frames = std::min(max_frames, 200LL);

    try {
        scratch_dir busy(dir);
        busy.write("data.dat", busy_level_script());
        summary& s = figures();
        s.surveys.push_back(survey_level("default", dir, max_frames));
        s.surveys.push_back(survey_level("busy", busy.path(), max_frames));

        register_level_benchmarks(s.surveys);
        register_pixel_benchmarks(s.surveys);
        register_growth_benchmarks(dir);
        register_table_benchmarks();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        print_summary();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frame: %s\n", e.what());
        return 1;
    }
    return 0;
}
