// The window's icon for the desktops that read _NET_WM_ICON: the library's
// X11 port gives its window only the WM_HINTS pixmap, which many task bars
// and window switchers never look at.
#pragma once

#include <X11/Xlib.h>

namespace sf {

// Sets _NET_WM_ICON on window, a top-level window of display, to the ship
// at 16, 32 and 48 pixels (drawn at build time from the game's picture by
// scrollfire-content). The request goes with the next flush of display.
void set_net_wm_icon(Display* display, Window window);

}  // namespace sf
