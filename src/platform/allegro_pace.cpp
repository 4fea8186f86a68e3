#include "platform/allegro_pace.h"

#include <allegro.h>
#include <time.h>

namespace sf {
namespace {

// Advanced 70 times a second by Allegro's timer thread. Allegro's own
// vsync() under X11 waits for no real retrace and runs at about 36 frames/s,
// so the frame is paced on this counter instead.
volatile int retrace_ticks = 0;
void count_retrace() { retrace_ticks = retrace_ticks + 1; }
END_OF_FUNCTION(count_retrace)

constexpr int64_t tick_ns = 1'000'000'000 / 70;
// The sleep ends this much before the tick is due, as the timer thread's
// own wake-up may come a little early; 1 ms steps cover the rest.
constexpr int64_t early_ns = 1'500'000;

int64_t now_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void sleep_until(int64_t ns) {
    timespec t{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
    }
}

}  // namespace

allegro_pace::~allegro_pace() {
    if (running_) remove_int(count_retrace);
}

void allegro_pace::install() {
    ::install_timer();
    LOCK_VARIABLE(retrace_ticks);
    LOCK_FUNCTION(count_retrace);
    running_ = install_int_ex(count_retrace, BPS_TO_TIMER(70)) == 0;
    last_tick_ = retrace_ticks;
    last_tick_seen_ns_ = now_ns();
}

// The counter moves about 14.3 ms after it last moved: the wait sleeps
// until shortly before then and looks in 1 ms steps from there, so a
// frame costs a few wake-ups instead of fourteen.
void allegro_pace::wait() {
    if (!running_) {
        vsync();
        return;
    }
    if (wait_ == pace_wait::due && retrace_ticks == last_tick_) {
        int64_t due = last_tick_seen_ns_ + tick_ns - early_ns;
        if (due > now_ns()) sleep_until(due);
    }
    while (retrace_ticks == last_tick_) rest(1);
    last_tick_ = retrace_ticks;
    last_tick_seen_ns_ = now_ns();
}

}  // namespace sf
