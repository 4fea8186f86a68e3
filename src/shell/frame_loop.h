// One frame of play. Whoever runs the game sets the frame's key source, the
// picture to draw on and the list of what it plays (game.h), makes frames
// with run_frame until the game ends, and shows each frame made.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "game/game.h"

namespace sf {

// A frame that ends the game: Escape (held at its start, or during a frame
// that lasted, which is then abandoned), the last life, or a table that has
// grown past any level's (game/object_table.h).
enum class frame_result { go_on, escape, no_lives_left, too_many_records };

// The phases of a frame in the order run_frame runs them, from clearing the
// picture to advancing the counter.
struct frame_phase {
    const char* name;
    void (*run)(game&);
};
extern const std::array<frame_phase, 12> frame_phases;

// Makes one whole frame: the Escape test, every phase, and the life count.
// The keys come from g.io.keys; what the frame draws goes to g.io.canvas and
// what it plays and draws, with the frame's start and end, to g.io.events.
frame_result run_frame(game& g);

// run_frame in its three parts, for a benchmark that clocks each phase:
// begin_frame asks for Escape (false: the game ends here), then each of
// frame_phases runs, then end_frame counts a lost life.
bool begin_frame(game& g);
frame_result end_frame(game& g);

// The table that holds too many records, for the message of a game that
// ended so ("enemy_shots"); nullptr when none does.
const char* overfull_table(const play_state& g);

// The one line that tells why a game ended that way, for every program:
// "the game ends: enemy_shots holds more than 1000000 records".
std::string too_many_records_message(const play_state& g);

}  // namespace sf
