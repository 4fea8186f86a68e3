// Whether the X display answers at all, before the library opens it: a
// server that takes the connection and never replies would hold the
// library's XOpenDisplay (and the game) for ever.
#pragma once

namespace sf {

// False if DISPLAY names no server that gives its first reply in time.
bool display_answers(int seconds);

}  // namespace sf
