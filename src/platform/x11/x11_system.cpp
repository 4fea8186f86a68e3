// The desktop game's system under X11: the POSIX signals, the lost display,
// the window's name and icon, the library's input thread made quiet, its
// shared memory that goes however the game ends, and the frame sent as its
// changes.
#include <allegro.h>
#include <sys/prctl.h>
#include <xalleg.h>
// After the library's header, which includes Xlib's.
#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/desktop/system.h"
#include "platform/x11/allegro_changes_screen.h"
#include "platform/x11/allegro_display.h"
#include "platform/x11/allegro_event_poll.h"
#include "platform/x11/allegro_signals.h"
#include "platform/x11/x11_window_icon.h"

// The X11 port's window icon (XPM data) and its name and class, and the
// call that sends a rectangle of its screen to the server; none is in the
// library's public header.
extern "C" {
extern void* allegro_icon;
void xwin_set_window_name(const char* name, const char* group);
void _xwin_update_screen(int x, int y, int w, int h);
}

namespace sf {
namespace {

// How long a display may take to give its first reply.
constexpr int display_wait_seconds = 5;

#include "scrollfire_icon.xpm"

// The library's background thread wakes every millisecond to see whether
// ten have passed, when it reads the X events and mixes the sound. Started
// with this timer slack, which a thread takes from the one that starts it,
// it may sleep up to ten at a time: a tenth of the wake-ups, with the same
// work done as often. The timer thread, started later, keeps the usual
// slack, as the frames are paced on it.
constexpr unsigned long library_thread_slack_ns = 9'000'000;

// The slack, for the threads started while it lives.
class thread_slack {
public:
    thread_slack() : old_(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0)) {
        if (old_ > 0) prctl(PR_SET_TIMERSLACK, library_thread_slack_ns, 0, 0, 0);
    }
    ~thread_slack() {
        if (old_ > 0) prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(old_), 0, 0, 0);
    }
    thread_slack(const thread_slack&) = delete;
    thread_slack& operator=(const thread_slack&) = delete;

private:
    long old_;
};

}  // namespace

bool system_prepare_display() {
    install_quit_signals();
    install_lost_display_handler();
    return display_answers(display_wait_seconds);
}

bool system_start_library(const char* name, bool quiet) {
    // The icon, and the class that desktop entries match, are taken when
    // the library makes its window, in allegro_init.
    allegro_icon = const_cast<char**>(scrollfire_icon);
    xwin_set_window_name(name, name);
    int started = 0;
    if (quiet) {
        thread_slack slack;
        started = allegro_init();
    } else {
        started = allegro_init();
    }
    // Without a display the library starts no system driver, and
    // install_keyboard would then crash; so the result is checked here.
    if (started != 0 || system_driver == nullptr) return false;
    // The icon again, for the desktops that read only _NET_WM_ICON.
    if (_xwin.display != nullptr && _xwin.wm_window != None) set_net_wm_icon(_xwin.display, _xwin.wm_window);
    if (quiet) poll_x_events_without_round_trip();
    // Over the library's own handlers, which would shut it down inside the
    // signal and raise it again.
    install_quit_signals();
    return true;
}

// Under X11 the game plays on in the background, as the library does.
// The library's screen image in shared memory, which the server has taken
// by now, is marked to go once both have let it go: the library removes
// it only when it closes the screen, so a game ended by a signal or a lost
// display would leave it behind.
void system_mode_set() {
    if (_xwin.display != nullptr && _xwin.use_shm && _xwin.ximage != nullptr)
        shmctl(_xwin.shminfo.shmid, IPC_RMID, nullptr);
}

bool system_quit_signalled() { return quit_signalled(); }

bool system_screen_is_direct() {
    return gfx_driver != nullptr && (gfx_driver->id == GFX_XWINDOWS || gfx_driver->id == GFX_XWINDOWS_FULLSCREEN);
}

void system_update_screen(int x, int y, int w, int h) { _xwin_update_screen(x, y, w, h); }

// The library leaves its requests in its connection's buffer for its input
// thread to send, up to 10 ms later: the frame would reach the screen late.
void system_flush_screen() {
    if (_xwin.display == nullptr) return;
    XLOCK();
    XFlush(_xwin.display);
    XUNLOCK();
}

std::unique_ptr<system_screen> make_system_screen() { return std::make_unique<allegro_changes_screen>(); }

}  // namespace sf
