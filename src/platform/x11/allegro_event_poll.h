// How the library's input thread looks for X events.
#pragma once

namespace sf {

// The library's X input handler, which its input thread calls every 10 ms
// with its X lock held, starts with a round trip to the server: a hundred
// wake-ups of the server a second, and of the thread, while no event is
// waiting. From this call on, the thread first looks at its connection
// without a round trip and hands over to the library's handler only when
// an event has come (key, focus, close button, uncovered window).
void poll_x_events_without_round_trip();

}  // namespace sf
