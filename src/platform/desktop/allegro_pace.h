// The game's pace on the real platform: 70 frames a second.
#pragma once

#include <cstdint>

namespace sf {

// How the wait for the next tick sleeps.
enum class pace_wait {
    deadline,  // asleep until the tick's own time, on the game's own clock
    woken,     // asleep until the timer thread wakes it at the tick
    due,    // in one sleep until the tick is due, then in 1 ms steps
    steps,  // in 1 ms steps all along
};

// Windows ends a sleep only on its scheduler's tick (15.6 ms unless a
// program asks for finer), too coarse for a deadline of the game's own:
// there the library's timer thread wakes the frame.
#ifdef _WIN32
constexpr pace_wait usual_pace_wait = pace_wait::woken;
#else
constexpr pace_wait usual_pace_wait = pace_wait::deadline;
#endif

class allegro_pace {
public:
    ~allegro_pace();
    // Allegro's timer (the MIDI player's), with a 70 Hz counter of our own
    // on it unless the wait keeps its own deadlines.
    void install();
    // Until the next 70 Hz tick.
    void wait();
    // Only the benchmark chooses, to measure one beside the others (before install).
    void set_wait(pace_wait w) { wait_ = w; }

private:
    int last_tick_ = 0;
    bool running_ = false;
    bool counting_ = false;  // the 70 Hz counter is on the library's timer
    pace_wait wait_ = usual_pace_wait;
    int64_t next_tick_ns_ = 0;       // the deadline: when the next tick is due
    int64_t last_tick_seen_ns_ = 0;  // when the counter was last seen to move
};

}  // namespace sf
