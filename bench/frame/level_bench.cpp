// The whole level, played by the autopilot: the cost of each whole frame
// (run_frame: every phase with its drawing, and the copy to the screen).
// The autopilot's own thinking happens between the timed frames.
#include <algorithm>
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "autopilot/autopilot.h"
#include "benchmarks.h"
#include "summary.h"

namespace sf::bench {
namespace {

void whole_level(benchmark::State& state, const level_survey& s) {
    std::vector<double> frame_ns;
    frame_ns.reserve(static_cast<size_t>(s.frames));
    double total_ns = 0;
    for (auto _ : state) {
        started_game sg(s.dir);
        double level_ns = 0;
        for (int64_t f = 0; f < s.frames; ++f) {
            hold_autopilot_keys(sg);
            int64_t t0 = now_ns();
            run_frame(*sg.g);
            double ns = static_cast<double>(now_ns() - t0);
            frame_ns.push_back(ns);
            level_ns += ns;
        }
        total_ns += level_ns;
        state.SetIterationTime(level_ns / 1e9);
    }
    std::sort(frame_ns.begin(), frame_ns.end());
    level_figures lf;
    lf.frames = s.frames;
    lf.mean_ns = total_ns / static_cast<double>(frame_ns.size());
    lf.p99_ns = frame_ns[std::min(frame_ns.size() - 1, frame_ns.size() * 99 / 100)];
    lf.max_ns = frame_ns.back();
    lf.frames_per_s = 1e9 * static_cast<double>(frame_ns.size()) / total_ns;
    figures().levels[s.name] = lf;

    state.counters["frames"] = static_cast<double>(s.frames);
    state.counters["mean_us"] = lf.mean_ns / 1e3;
    state.counters["p99_us"] = lf.p99_ns / 1e3;
    state.counters["mean/period"] = lf.mean_ns / frame_period_ns;
    state.counters["p99/period"] = lf.p99_ns / frame_period_ns;
    state.counters["frames/s"] = lf.frames_per_s;
}

// The whole level under the autopilot, its thinking counted: each frame's
// look-ahead runs copies of the play state through the game.
void autopilot_level(benchmark::State& state, const level_survey& s) {
    for (auto _ : state) {
        started_game sg(s.dir);
        const int64_t t0 = now_ns();
        for (int64_t f = 0; f < s.frames; ++f) {
            hold_autopilot_keys(sg);
            run_frame(*sg.g);
        }
        state.SetIterationTime(static_cast<double>(now_ns() - t0) / 1e9);
        state.counters["lives_lost"] = 5 - sg.g->your_life;
        state.counters["weapon_level"] = sg.g->power;
    }
    state.counters["frames"] = static_cast<double>(s.frames);
}

// The autopilot's keys of the whole level, replayed as a key script is:
// the keys set before each frame, no trace, no picture.
void key_replay(benchmark::State& state, const level_survey& s) {
    std::vector<key_set> keys;
    {
        started_game sg(s.dir);
        for (int64_t f = 0; f < s.frames; ++f) {
            keys.push_back(autopilot_keys(*sg.g));
            sg.keys.hold(keys.back());
            run_frame(*sg.g);
        }
    }
    double total_ns = 0;
    for (auto _ : state) {
        started_game sg(s.dir);
        const int64_t t0 = now_ns();
        for (key_set held : keys) {
            sg.keys.hold(held);
            run_frame(*sg.g);
        }
        const double ns = static_cast<double>(now_ns() - t0);
        total_ns += ns;
        state.SetIterationTime(ns / 1e9);
    }
    state.counters["frames/s"] = 1e9 * static_cast<double>(keys.size()) * static_cast<double>(state.iterations()) / total_ns;
}

}  // namespace

void register_level_benchmarks(const std::vector<level_survey>& surveys) {
    for (const level_survey& s : surveys) {
        auto* b = benchmark::RegisterBenchmark(("whole_level/" + s.name).c_str(), whole_level, s);
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        if (smoke) b->Iterations(1);
        using level_run = void (*)(benchmark::State&, const level_survey&);
        const std::pair<std::string, level_run> runs[] = {{"autopilot_level/", autopilot_level}, {"key_replay/", key_replay}};
        for (const auto& [name, run] : runs) {
            auto* r = benchmark::RegisterBenchmark((name + s.name).c_str(), run, s);
            r->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(smoke ? 1 : 3);
        }
    }
}

}  // namespace sf::bench
