// Growth: one frame with n hoverers (kind 2, which stay in the top band
// until destroyed) and m straight shots in flight below them. Every shot
// tests every enemy record, so the frame costs a * n * m + b * n + c * m + d;
// the summary fits the four numbers and shows how well they fit.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "benchmarks.h"
#include "summary.h"

namespace sf::bench {
namespace {

// The tables before the measured frame. The hoverers fly in the band
// y 0 to 76 and the shots stay 20 pixels or more below it, so no shot
// hits and every pair is one full hit test. No hoverer fires in the frame.
void fill(game& g, int n, int m) {
    g.enemies = {};
    g.shots = {};
    for (int i = 0; i < n; ++i) {
        enemy_record& e = g.enemies[g.enemies.append()];
        e = enemy_record{(i * 37) % 289, (i * 13) % 76, 2, static_cast<int8_t>(i % 2 ? 1 : -1),
                         static_cast<int8_t>(i % 3 ? 1 : -1), 1000, 1};
    }
    for (int j = 0; j < m; ++j) {
        shot_record& s = g.shots[g.shots.append()];
        s = shot_record{(j * 53) % 300, 104 + (j * 7) % 92, 0, -4, 0};
    }
}

void growth(benchmark::State& state, const std::string& dir) {
    const int n = static_cast<int>(state.range(0));
    const int m = static_cast<int>(state.range(1));
    started_game sg(dir);
    game& g = *sg.g;
    fill(g, n, m);
    const object_table<enemy_record> enemies = g.enemies;
    const object_table<shot_record> shots = g.shots;
    double total_ns = 0;
    for (auto _ : state) {
        g.enemies = enemies;
        g.shots = shots;
        g.counter = 1;  // no level script, no scroll step, no firing
        g.your_life = 5;
        int64_t t0 = now_ns();
        run_frame(g);
        double ns = static_cast<double>(now_ns() - t0);
        total_ns += ns;
        state.SetIterationTime(ns / 1e9);
    }
    if (g.shots.count() != m || g.enemies.count() != n) state.SkipWithError("a shot hit or left");
    double frame_ns = total_ns / static_cast<double>(state.iterations());
    figures().growth_ns[{n, m}] = frame_ns;
    state.counters["ns/pair"] = frame_ns / (static_cast<double>(n) * m);
    state.counters["frame/period"] = frame_ns / frame_period_ns;
}

}  // namespace

void register_growth_benchmarks(const std::string& dir) {
    auto* b = benchmark::RegisterBenchmark("growth", growth, dir)->UseManualTime()->Unit(benchmark::kMicrosecond);
    b->ArgNames({"enemies", "shots"});
    for (int n : {10, 100, 1000})
        for (int m : {10, 100, 1000}) b->Args({n, m});
    if (smoke) b->Iterations(1);
}

}  // namespace sf::bench
