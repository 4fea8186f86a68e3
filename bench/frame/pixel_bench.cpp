// The limit: the pixel work of the busiest frame of a level (the clear, the
// 20 x 14 tiles, every sprite and the copy to the screen), drawn as the game
// draws (the background phase of that frame, then its sprites), against the
// memory bound of the same bytes: a memset of the buffer for the clear and
// one memcpy for each draw (its visible bytes as one block) and for the
// copy to the screen.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>

#include "bench_game.h"
#include "level/level.h"
#include "benchmarks.h"
#include "summary.h"

namespace sf::bench {
namespace {

constexpr long frame_bytes = screen_w * screen_h;

struct visible_block {
    long offset, bytes;
};

// The part of a draw on the buffer, as the offset of its first visible byte
// and the number of its visible bytes.
visible_block visible(int x, int y, int w_drawn, int h_drawn) {
    long x0 = std::max(x, 0), y0 = std::max(y, 0);
    long w = std::min(x + w_drawn, screen_w) - x0, h = std::min(y + h_drawn, screen_h) - y0;
    if (w <= 0 || h <= 0) return {0, 0};
    return {y0 * screen_w + x0, w * h};
}

// The background's tiles of a frame, as blocks: 14 rows of 20, slid down by
// the rows' offset, the top row above the top edge.
std::vector<visible_block> tile_blocks(const play_state& before) {
    const int speed = before.background_speed == 0 ? 256 : before.background_speed;
    const int offset = static_cast<int>(static_cast<uint32_t>(before.counter) % static_cast<uint32_t>(speed)) *
                       tile_size / speed;
    std::vector<visible_block> blocks;
    for (int row = 0; row < static_cast<int>(before.back_data.size()); ++row)
        for (int column = 0; column < row_tiles; ++column)
            blocks.push_back(visible(tile_size * column, tile_size * (row - 1) + offset, tile_size, tile_size));
    return blocks;
}

void pixel_work(benchmark::State& state, const level_survey& s) {
    started_game sg(s.dir);
    game& g = *sg.g;
    std::vector<uint8_t> screen(frame_bytes);
    int64_t t0 = now_ns();
    for (auto _ : state) {
        // The background moves its rows on when the frame scrolls: it starts
        // from the frame's own state each time (a copy of a few hundred bytes).
        g.state() = s.before_busiest;
        clear_whole(sg.canvas.view());
        update_background(g);
        for (const frame_event& d : s.busiest) draw_sprite(g, d.id, d.x, d.y, d.w, d.h);
        std::memcpy(screen.data(), sg.canvas.pixels(), frame_bytes);
        benchmark::ClobberMemory();
    }
    pixel_figures& pf = figures().pixels[s.name];
    pf.pixel_ns = static_cast<double>(now_ns() - t0) / static_cast<double>(state.iterations());
    pf.draws = static_cast<long>(s.busiest.size() + tile_blocks(s.before_busiest).size());
    state.counters["draws"] = static_cast<double>(pf.draws);
}

void memcpy_bound(benchmark::State& state, const level_survey& s) {
    std::vector<visible_block> blocks;
    long bytes = 2 * frame_bytes;
    std::vector<visible_block> draws = tile_blocks(s.before_busiest);
    for (const frame_event& d : s.busiest) draws.push_back(visible(d.x, d.y, d.w, d.h));
    for (visible_block b : draws) {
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
