// screen-probe play: real play by a fixed key script, the fire key held
// and the ship moved round a small loop that ends where it began, while
// every frame that reaches the screen is stamped as the server draws it.
#include "play.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "output_table.h"
#include "x_link.h"

namespace probe {
namespace {

struct move {
    const char* key;  // nullptr: no arrow held
    double seconds;
};

// Left and back, up and back: the ship returns to where it started every
// 2.4 s, so any length of play stays on the screen.
constexpr move loop[] = {
    {"Left", 0.4}, {"Up", 0.2}, {"Right", 0.8}, {"Down", 0.2}, {"Left", 0.4}, {nullptr, 0.4},
};

// Changes closer together than this are one frame: a frame reaches the
// server as a few requests in one go (a move, a handful of puts).
constexpr double same_frame_ms = 4;

}  // namespace

int play(const play_options& o) {
    x_link link(o.watch);
    std::vector<double> frames;
    std::vector<double> changes;
    const double start = now_ms();
    const double end = start + o.seconds * 1000;
    if (!o.fire.empty()) link.key(o.fire, true);
    double last_change = -1e9;
    size_t step = 0;
    double step_end = start;
    const char* held = nullptr;
    while (now_ms() < end) {
        if (o.moves && now_ms() >= step_end) {
            if (held != nullptr) link.key(held, false);
            const move& m = loop[step++ % std::size(loop)];
            held = m.key;
            if (held != nullptr) link.key(held, true);
            step_end += m.seconds * 1000;
        }
        const double until = std::min(end, o.moves ? step_end : end);
        double at = 0;
        if (!o.watch) {
            sleep_until_ms(until);
        } else if (link.wait_for_change(until, at)) {
            if (!o.stamps.empty()) changes.push_back(at - start);
            if (at - last_change > same_frame_ms) frames.push_back(at);
            last_change = at;
        }
    }
    if (held != nullptr) link.key(held, false);
    if (!o.fire.empty()) link.key(o.fire, false);

    if (!o.watch) return 0;
    if (!o.stamps.empty()) {
        output_table table("ms");
        for (double c : changes) {
            char t[32];
            std::snprintf(t, sizeof t, "%.3f", c);
            table.add({t});
        }
        table.write(o.stamps);
    }
    if (frames.size() < 2) {
        std::printf("frames seen:   fewer than two\n");
        return 0;
    }
    std::vector<double> gaps;
    for (size_t i = 1; i < frames.size(); ++i) gaps.push_back(frames[i] - frames[i - 1]);
    const double seen = (frames.back() - frames.front()) / 1000;
    std::printf("frames seen:   %zu in %.2f s: %.2f frames/s\n", frames.size(), seen,
                static_cast<double>(gaps.size()) / seen);
    std::printf("largest gap:   %.2f ms\n", *std::max_element(gaps.begin(), gaps.end()));
    std::printf("late frames:   %zu more than 20 ms after the one before\n",
                static_cast<size_t>(std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 20; })));
    return 0;
}

}  // namespace probe
