// Object tables: an append and a removal at 10, 1,000 and 100,000 records.
// A removal closes the gap by moving every record behind it, so removing
// the first record costs the whole table; an append only grows the end.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "benchmarks.h"
#include "summary.h"

namespace sf::bench {
namespace {

object_table<shot_record> table_of(int n) {
    object_table<shot_record> t;
    for (int i = 0; i < n; ++i) t[t.append()] = shot_record{i, i, 0, -4, 0};
    return t;
}

// Which record goes: 1, the middle one or the last. After each removal one
// record is appended again, so the table keeps its size.
enum class which { first, middle, last };

void remove_and_append(benchmark::State& state, which w) {
    const int n = static_cast<int>(state.range(0));
    object_table<shot_record> t = table_of(n);
    const int32_t i = w == which::first ? 1 : w == which::middle ? (n + 1) / 2 : n;
    int64_t t0 = now_ns();
    for (auto _ : state) {
        t.remove(i);
        t[t.append()] = shot_record{n, n, 0, -4, 0};
        benchmark::DoNotOptimize(&t[1]);
    }
    const char* names[] = {"remove_first+append", "remove_middle+append", "remove_last+append"};
    figures().table_ns[{names[static_cast<int>(w)], n}] =
        static_cast<double>(now_ns() - t0) / static_cast<double>(state.iterations());
}

// Appends to a table of n records, then drops the new record again.
void append(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    object_table<shot_record> t = table_of(n);
    int64_t t0 = now_ns();
    for (auto _ : state) {
        t[t.append()] = shot_record{n, n, 0, -4, 0};
        benchmark::DoNotOptimize(&t[1]);
        t.remove(t.count());
    }
    figures().table_ns[{"append+remove_last", n}] = static_cast<double>(now_ns() - t0) / static_cast<double>(state.iterations());
}

}  // namespace

void register_table_benchmarks() {
    std::vector<benchmark::internal::Benchmark*> all = {
        benchmark::RegisterBenchmark("table/append+remove_last", append),
        benchmark::RegisterBenchmark("table/remove_first+append", remove_and_append, which::first),
        benchmark::RegisterBenchmark("table/remove_middle+append", remove_and_append, which::middle),
    };
    for (auto* b : all) {
        b->ArgName("records")->Arg(10)->Arg(1000)->Arg(100000);
        if (smoke) b->Iterations(1);
    }
}

}  // namespace sf::bench
