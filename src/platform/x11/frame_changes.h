// What a frame changes on the screen, against the frame shown before it.
// The background slides down a few rows at a time, so most of a frame is
// the frame before moved down: the screen can move its picture by as many
// rows itself, and only the rectangles that differ after that are sent.
#pragma once

#include <cstdint>
#include <vector>

#include "game/screen.h"

namespace sf {

// The most rows the picture is looked for moved by: a background row is 16
// pixels high, the most it can move in a frame.
constexpr int largest_shift = 16;

struct frame_rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const frame_rect&) const = default;
};

struct frame_changes {
    int shift = 0;                 // rows the frame before moves down
    std::vector<frame_rect> rects;  // then these parts of the new frame
};

// rows: the new frame's 200 rows; previous: the frame on the screen, rows
// one after the other. Finds the shift (trying last_shift first) that
// leaves the fewest rows to send, and those rows as rectangles: each run of
// changed rows, across the columns where any of them changed. False when
// nearly every row changes whatever the shift: then the whole frame is sent.
bool find_changes(const uint8_t* const* rows, const uint8_t* previous, int last_shift, frame_changes& out);

}  // namespace sf
