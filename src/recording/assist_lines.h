// The assists in a recording's header, after the file lines: one comment
// line for each that was on, which the recording's replay then applies.
//     # assist grace 70
//     # assist invulnerable
//     # assist hud
// A recording made with every assist off has none, as recordings always had.
#pragma once

#include <string>
#include <string_view>

#include "game/play_state.h"

namespace sf {

struct chosen_assists {
    assists rules;     // those that change what a frame does
    bool hud = false;  // the lives, weapon level and time shown over the picture
    bool operator==(const chosen_assists&) const = default;
};

// The lines of the assists that are on, each ending in a newline.
std::string assist_lines(const chosen_assists& a);

// The assists that a script's header names; off where it names none. A
// line that names no assist, or a grace that is no whole number of 1 to
// 70000 frames, is an error: false, with error ("line N: ...").
bool read_assists(std::string_view script, chosen_assists& out, std::string& error);

}  // namespace sf
