#include "platform/x11/allegro_event_poll.h"

#include <allegro.h>
#include <xalleg.h>

// The library's own handler: exported, in none of its headers.
extern "C" void _xwin_private_handle_input(void);

namespace sf {
namespace {

// A warped mouse pointer is the library's to move every time; the game
// installs no mouse, so that never holds.
void handle_events_that_came() {
    if (_xwin.display == nullptr) return;
    if (_xwin.mouse_warped == 0 && XEventsQueued(_xwin.display, QueuedAfterFlush) == 0) return;
    _xwin_private_handle_input();
}

}  // namespace

void poll_x_events_without_round_trip() {
    if (system_driver == nullptr || system_driver->id != SYSTEM_XWINDOWS) return;
    XLOCK();
    _xwin_input_handler = handle_events_that_came;
    XUNLOCK();
}

}  // namespace sf
