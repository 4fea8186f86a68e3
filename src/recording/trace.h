// The trace of a game: one line per event of its frames, in the order the
// game makes them, so that the same files and keys always give the same
// bytes. The format is described in docs/replay.md.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "game/game.h"

namespace sf {

// The game's name of a picture ("enemy_image[3]" for tile03.bmp).
const std::string& traced_picture_name(uint8_t picture_id);

// The line of one event, without its newline, into out (at most size bytes,
// always ended); the rows and the ship's state are read from g as the frame
// left them. The trace's lines and the tests' event lists are these.
void format_event(const frame_event& e, const game& g, char* out, size_t size);
std::string event_text(const frame_event& e, const game& g);

// Writes the lines of every event handed to it. With no file it writes
// nothing. Every write is checked; failed() says whether one failed.
class trace_writer {
public:
    // With flush_each_frame the trace goes to the file at the end of every
    // frame's drawing, so that a game killed in play keeps every frame it drew.
    explicit trace_writer(std::FILE* out, bool flush_each_frame = false)
        : out_(out), flush_each_frame_(flush_each_frame) {}

    void write(const game& g, const frame_events& events);
    bool failed() const { return failed_; }

private:
    std::FILE* out_;
    bool flush_each_frame_;
    bool failed_ = false;
};

}  // namespace sf
