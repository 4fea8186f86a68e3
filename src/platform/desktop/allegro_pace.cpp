#include "platform/desktop/allegro_pace.h"

#include <allegro.h>
#include <semaphore.h>
#include <time.h>

#include <cerrno>

namespace sf {
namespace {

// Advanced 70 times a second by Allegro's timer thread. Allegro's own
// vsync() under X11 waits for no real retrace and runs at about 36 frames/s,
// so the frame is paced on this counter instead.
volatile int retrace_ticks = 0;
// Posted at every tick, for the wait that sleeps until then.
sem_t tick_posted;
void count_retrace() {
    retrace_ticks = retrace_ticks + 1;
    sem_post(&tick_posted);
}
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
    // Slept again only when a signal cut it short: a clock that cannot
    // sleep (an error) leaves the wait to return early, never to spin.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

}  // namespace

allegro_pace::~allegro_pace() {
    if (!counting_) return;
    remove_int(count_retrace);
    sem_destroy(&tick_posted);
}

void allegro_pace::install() {
    ::install_timer();
    if (wait_ == pace_wait::deadline) {
        running_ = true;
        next_tick_ns_ = now_ns() + tick_ns;
        return;
    }
    LOCK_VARIABLE(retrace_ticks);
    LOCK_FUNCTION(count_retrace);
    sem_init(&tick_posted, 0, 0);
    counting_ = install_int_ex(count_retrace, BPS_TO_TIMER(70)) == 0;
    running_ = counting_;
    if (!counting_) sem_destroy(&tick_posted);
    last_tick_ = retrace_ticks;
    last_tick_seen_ns_ = now_ns();
}

// The game's own wait sleeps until the tick is due, 1/70 s after the one
// before on the monotonic clock: one wake-up a frame, and the library's
// timer thread is left to wake only for the MIDI player. A frame that ends
// after its tick is due goes on at once; more than a tick late, the ticks
// missed are not made up (as a timer's counter that moved twice is seen
// once). The others, kept for the benchmark: the wait sleeps until the
// timer thread posts the tick (a tick posted while the frame was made
// wakes it at once); the counter moves about 14.3 ms after it last moved,
// so one sleeps until shortly before then and looks in 1 ms steps from
// there; the oldest looks in 1 ms steps all along.
void allegro_pace::wait() {
    if (!running_) {
        vsync();
        return;
    }
    if (wait_ == pace_wait::deadline) {
        const int64_t now = now_ns();
        if (now < next_tick_ns_) {
            sleep_until(next_tick_ns_);
        } else if (now - next_tick_ns_ >= tick_ns) {
            next_tick_ns_ = now;
        }
        next_tick_ns_ += tick_ns;
        return;
    }
    if (wait_ == pace_wait::woken) {
        while (retrace_ticks == last_tick_) {
            if (sem_wait(&tick_posted) != 0 && errno != EINTR) break;
        }
        last_tick_ = retrace_ticks;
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
