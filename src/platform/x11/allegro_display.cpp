#include "platform/x11/allegro_display.h"

#include <X11/Xlib.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace sf {

// The probe runs in a thread of its own, left behind if it never returns:
// the game then ends, and the thread with it.
bool display_answers(int seconds) {
    // Xlib's locking for threads must come before any other Xlib call, and
    // the library turns it on too: so it is turned on here, first.
    XInitThreads();
    auto answered = std::make_shared<std::promise<bool>>();
    std::future<bool> result = answered->get_future();
    std::thread([answered] {
        Display* d = XOpenDisplay(nullptr);
        if (d != nullptr) XCloseDisplay(d);
        answered->set_value(d != nullptr);
    }).detach();
    if (result.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) return false;
    return result.get();
}

}  // namespace sf
