// What a frame played and drew, in the order it did: the list the platform
// plays and shows from, and that the trace, the tests, the level tools and
// the benchmarks read. The background's rows and the ship's state are read
// from the play state after the frame: nothing later in a frame changes them.
#pragma once

#include <cstdint>
#include <vector>

namespace sf {

enum class event_type : uint8_t {
    frame,       // a frame begins: x its number (the counter)
    background,  // the rows were drawn: x their offset, 0 to 15 pixels down
    draw,        // a sprite: id the picture, at x, y, w x h pixels
    sound,       // a sample started: id the sample, x the volume
    tune,        // a tune started: id the tune; it repeats until another starts
    drawn,       // the ship, the frame's last drawing, is drawn
    life,        // a life was lost: x the lives left
    end,         // the game ends: id 1 by Escape, 2 by the last life, 3 by a table too full
};

struct frame_event {
    event_type type;
    uint8_t id = 0;
    uint8_t w = 0, h = 0;
    int32_t x = 0, y = 0;
};

using frame_events = std::vector<frame_event>;

}  // namespace sf
