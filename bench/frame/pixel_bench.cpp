// The limit: the pixel work of the busiest frame of a level (the clear, the
// 20 x 14 tiles, every sprite and the copy to the screen), made through the
// headless platform, against the memory bound of the same bytes: a memset
// of the buffer for the clear and one memcpy for each draw (its visible
// bytes as one block) and for the copy to the screen.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>

#include "bench_game.h"
#include "benchmarks.h"
#include "summary.h"

namespace sf::bench {
namespace {

constexpr long frame_bytes = 320 * 200;

struct visible_block {
    long offset, bytes;
};

// The part of a draw on the buffer, as the offset of its first visible byte
// and the number of its visible bytes.
visible_block visible(const draw_call& d) {
    long x0 = std::max(d.x, 0), y0 = std::max(d.y, 0);
    long w = std::min(d.x + d.w, 320) - x0, h = std::min(d.y + d.h, 200) - y0;
    if (w <= 0 || h <= 0) return {0, 0};
    return {y0 * 320 + x0, w * h};
}

void pixel_work(benchmark::State& state, const level_survey& s) {
    started_game sg(s.dir);
    platform& p = sg.g->plat;
    struct ready_draw {
        bool tile;
        image* img;
        int x, y, w, h;
    };
    std::vector<ready_draw> draws;
    for (const draw_call& d : s.busiest) draws.push_back({d.tile, image_at(*sg.g, d.img), d.x, d.y, d.w, d.h});
    int64_t t0 = now_ns();
    for (auto _ : state) {
        p.clear_frame();
        for (const ready_draw& d : draws) {
            if (d.tile) p.blit_tile(d.img, d.x, d.y);
            else p.draw_sprite(d.img, d.x, d.y, d.w, d.h);
        }
        p.show_frame();
        benchmark::ClobberMemory();
    }
    pixel_figures& pf = figures().pixels[s.name];
    pf.pixel_ns = static_cast<double>(now_ns() - t0) / static_cast<double>(state.iterations());
    pf.draws = static_cast<long>(draws.size());
    state.counters["draws"] = static_cast<double>(draws.size());
}

void memcpy_bound(benchmark::State& state, const level_survey& s) {
    std::vector<visible_block> blocks;
    long bytes = 2 * frame_bytes;
    for (const draw_call& d : s.busiest) {
        visible_block b = visible(d);
        if (b.bytes == 0) continue;
        b.offset = std::min(b.offset, frame_bytes - b.bytes);
        blocks.push_back(b);
        bytes += b.bytes;
    }
    std::vector<uint8_t> source(frame_bytes), buffer(frame_bytes), screen(frame_bytes);
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 7);
    int64_t t0 = now_ns();
    for (auto _ : state) {
        std::memset(buffer.data(), 0, frame_bytes);
        for (const visible_block& b : blocks) std::memcpy(buffer.data() + b.offset, source.data(), static_cast<size_t>(b.bytes));
        std::memcpy(screen.data(), buffer.data(), frame_bytes);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    pixel_figures& pf = figures().pixels[s.name];
    pf.memcpy_ns = static_cast<double>(now_ns() - t0) / static_cast<double>(state.iterations());
    pf.bytes = bytes;
    state.SetBytesProcessed(state.iterations() * bytes);
}

}  // namespace

void register_pixel_benchmarks(const std::vector<level_survey>& surveys) {
    for (const level_survey& s : surveys) {
        auto* a = benchmark::RegisterBenchmark(("pixel_work/" + s.name).c_str(), pixel_work, s);
        auto* b = benchmark::RegisterBenchmark(("memcpy_bound/" + s.name).c_str(), memcpy_bound, s);
        for (auto* x : {a, b}) {
            x->Unit(benchmark::kMicrosecond);
            if (smoke) x->Iterations(1);
        }
    }
}

}  // namespace sf::bench
