#include "platform/x11/x11_window_icon.h"

#include <X11/Xatom.h>

#include <iterator>
#include <vector>

#include "scrollfire_net_wm_icon.h"

namespace sf {

void set_net_wm_icon(Display* display, Window window) {
    // Xlib takes the items of a 32-bit property as longs, whatever their size.
    const std::vector<unsigned long> items(std::begin(scrollfire_net_wm_icon), std::end(scrollfire_net_wm_icon));
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, window, icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
}

}  // namespace sf
