// The level played by the game itself: the level's start-up, the frame
// loop and every phase, on the three level files in memory, drawing nothing
// and with every tune and sample taken as there. The level tools take every
// time, path and count from such runs, never from a copy of the rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "level_files.h"
#include "autopilot/flight.h"
#include "game/game.h"

namespace sf::level {

// Who flies the ship: nobody (no key at all), a ship that only holds the
// fire key, or the replay's autopilot.
enum class pilot { still, fire_only, autopilot };

class level_run {
public:
    // Starts the game on the files; the ship is flown by who. The
    // autopilot takes the keys of an earlier flight (of an earlier version
    // of the level) where they hold.
    level_run(const level_files& files, pilot who, const autopilot_flight* earlier = nullptr);
    ~level_run();
    level_run(const level_run&) = delete;
    level_run& operator=(const level_run&) = delete;

    // Makes one frame. Lives never run out here: a lost life is counted and
    // the count put back, so that the level can be followed to its end.
    void step();

    // Hands the ship to another pilot from the next frame on.
    void set_pilot(pilot who) { who_ = who; }
    // Nothing a player does can change what is left of the level: the
    // script is over, no wait is pending, and no enemy or enemy shot is left.
    bool player_done() const;

    const game& state() const;
    game& state();
    // What the last frame played and drew (game/frame_events.h); before
    // the first frame, what start-up played.
    const frame_events& events() const;
    int64_t frames() const { return frames_; }  // frames made so far
    int lives_lost() const { return lives_lost_; }
    bool life_lost_in_last_frame() const { return lost_now_; }
    size_t script_read() const;  // bytes of data.dat read so far
    size_t rows_read() const;    // bytes of back.dat read so far
    // The script has read its whole file, and the rows their end.
    bool script_over() const;
    bool rows_over() const;
    // The autopilot's flight so far.
    const autopilot_flight& flight() const { return flight_; }

private:
    struct impl;
    std::unique_ptr<impl> impl_;
    pilot who_;
    autopilot_flight flight_;
    int64_t frames_ = 0;
    int lives_lost_ = 0;
    bool lost_now_ = false;
};

// The frame as a time, "m:ss.cc" or, short, "m:ss", at 70 frames a second.
inline constexpr int frames_per_second = 70;
std::string time_text(int64_t frame);
std::string short_time(int64_t frame);

}  // namespace sf::level
