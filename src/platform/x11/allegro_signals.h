// Signals and a lost display on the real platform. SIGINT, SIGTERM and
// SIGHUP end the game as the window's close button does: at the start of
// the next frame, through the normal shutdown. A display that goes away
// ends the game at once with one line and exit status 1.
#pragma once

namespace sf {

// Installed before allegro_init (a signal during start-up then waits for
// the first frame) and again after it, over the library's own handlers,
// which would shut the library down inside the signal and re-raise it.
void install_quit_signals();
bool quit_signalled();

// Xlib's handler for a broken connection must not return; ours says so in
// one line and ends the process, whichever of the library's threads meets
// the broken connection first. Set before the library opens the display.
void install_lost_display_handler();

}  // namespace sf
