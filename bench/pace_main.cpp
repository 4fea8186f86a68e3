// scrollfire-pace: the game itself on the desktop platform, with the time
// of every shown frame taken, for bench/pace. It plays like scrollfire until
// Escape (but its ship never runs out of lives), then prints the frame
// rate, the spread of the frame times and the share of one processor that
// the game used while it played.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/desktop/allegro_platform.h"
#include "shell/frame_loop.h"
#include "shell/play_listed.h"
#include "shell/startup.h"

namespace {

using clock_type = std::chrono::steady_clock;

double cpu_seconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);  // every thread of the process
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// The clock on each shown frame.
struct frame_clock {
    std::vector<clock_type::time_point> shown;
    double cpu_at_first_frame = 0;
    clock_type::duration showing{};  // inside show_frame, all frames together

    void show(sf::platform& p, const sf::picture& frame) {
        auto start = clock_type::now();
        p.show_frame(frame);
        shown.push_back(clock_type::now());
        showing += shown.back() - start;
        if (shown.size() == 1) {
            cpu_at_first_frame = cpu_seconds();
            std::printf("playing\n");  // bench/pace starts its clock here
            std::fflush(stdout);
        }
    }
};

void report(const frame_clock& t, double cpu_at_end, int scale) {
    if (t.shown.size() < 2) {
        std::printf("fewer than two frames shown\n");
        return;
    }
    std::vector<double> gaps;  // milliseconds between shown frames
    for (size_t i = 1; i < t.shown.size(); ++i)
        gaps.push_back(std::chrono::duration<double, std::milli>(t.shown[i] - t.shown[i - 1]).count());
    double played = std::chrono::duration<double>(t.shown.back() - t.shown.front()).count();
    double mean = 0;
    for (double g : gaps) mean += g;
    mean /= static_cast<double>(gaps.size());
    double variance = 0;
    for (double g : gaps) variance += (g - mean) * (g - mean);
    double sd = std::sqrt(variance / static_cast<double>(gaps.size()));
    std::vector<double> sorted = gaps;
    std::sort(sorted.begin(), sorted.end());
    auto quantile = [&](double q) { return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))]; };

    std::printf("frames shown:  %zu in %.2f s: %.2f frames/s (the aim: 70)\n", t.shown.size(), played,
                static_cast<double>(gaps.size()) / played);
    std::printf("frame time:    mean %.2f ms, sd %.2f ms; min %.2f, 1%% %.2f, median %.2f, 99%% %.2f, max %.2f ms\n",
                mean, sd, sorted.front(), quantile(0.01), quantile(0.5), quantile(0.99), sorted.back());
    std::printf("late frames:   %zu of %zu more than 20 ms after the one before\n",
                static_cast<size_t>(std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 20; })),
                gaps.size());
    std::printf("CPU:           %.1f%% of one processor while playing\n", 100 * (cpu_at_end - t.cpu_at_first_frame) / played);
    std::printf("show_frame:    mean %.1f us\n",
                std::chrono::duration<double, std::micro>(t.showing).count() / static_cast<double>(t.shown.size()));
    std::printf("picture scale: %d\n", scale);
}

// --changes: the picture moved by the X server, not kept as a ring;
// --library: the 8-bit screen with the library's stretch and conversion;
// --one-pass: the game's own pass into the screen, not the server's scaling;
// --wait-woken: the wait for the tick woken by the library's timer thread;
// --wait-steps: the wait for the tick in 1 ms steps all along;
// --wait-due: one sleep until the tick is due, then 1 ms steps;
// --library-thread-as-is: the library's input thread with the usual timer
// slack and its round trip to the X server every 10 ms.
bool parse(int argc, char** argv, sf::allegro_platform& real) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--changes") {
            real.screen().force_path(sf::screen_path::changes);
        } else if (arg == "--library") {
            real.screen().force_path(sf::screen_path::library);
        } else if (arg == "--one-pass") {
            real.screen().force_path(sf::screen_path::one_pass);
        } else if (arg == "--wait-woken") {
            real.pace().set_wait(sf::pace_wait::woken);
        } else if (arg == "--wait-steps") {
            real.pace().set_wait(sf::pace_wait::steps);
        } else if (arg == "--wait-due") {
            real.pace().set_wait(sf::pace_wait::due);
        } else if (arg == "--library-thread-as-is") {
            real.set_quiet_library_thread(false);
        } else {
            std::fprintf(stderr, "usage: scrollfire-pace [--changes | --library | --one-pass] [--wait-woken | --wait-steps | --wait-due] [--library-thread-as-is]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    sf::allegro_platform real;
    if (!parse(argc, argv, real)) return 2;
    frame_clock clock;
    sf::picture canvas(sf::screen_w, sf::screen_h);
    sf::frame_events events;
    sf::game g;
    g.io.keys = &real.keyboard();
    g.io.canvas = &canvas;
    g.io.events = &events;
    std::string error = sf::start_up(g, real);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The measurement lasts as long as bench/pace wants: the ship here never
    // runs out of lives, so only Escape (or the close button) ends the run.
    sf::play_listed(real, events);  // the first tune
    // As the game's own loop: the tick, the frame, its picture at once.
    for (;;) {
        real.wait_frame();
        events.clear();
        g.your_life = 5;
        if (sf::run_frame(g) != sf::frame_result::go_on) break;
        sf::play_listed(real, events);
        clock.show(real, canvas);
    }
    double cpu_at_end = cpu_seconds();
    sf::shut_down(g);
    report(clock, cpu_at_end, real.scale());
    std::printf("screen path:   %s\n", sf::path_name(real.screen().path()));
    if (real.screen().path() == sf::screen_path::ring || real.screen().path() == sf::screen_path::changes) {
        sf::system_screen::counts sent = real.screen().changes_sent();
        double share = sent.changes > 0 ? 100.0 * static_cast<double>(sent.pixels) /
                                              (static_cast<double>(sent.changes) * sf::screen_w * sf::screen_h)
                                        : 0;
        std::printf("frames sent:   %ld whole, %ld as changes (%.1f%% of the picture each)\n", sent.whole,
                    sent.changes, share);
    }
    return 0;
}
