/*
 * Joins the probe to the X server: one connection sends key events and hears of screen changes,
 * and an image in shared memory brings pixels back. All times are milliseconds of the monotonic
 * clock, so a change's time can be subtracted from a press's. A wait takes the pending change, and
 * a read after it fetches the picture as it stands by then. The grab borrows the connection, so
 * the link must outlive it.
 */
#include "x_link.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace probe {

double now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The deadline is absolute, so a sleep cut short by a signal resumes without growing longer, and a
// time already past returns at once. 1234.5 ms becomes 1 s and 234500000 ns.
void sleep_until_ms(double ms) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(std::floor(ms / 1e3));
    t.tv_nsec = static_cast<long>((ms - static_cast<double>(t.tv_sec) * 1e3) * 1e6);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

x_link::x_link(bool watch_changes) {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) throw std::runtime_error("cannot open the display (is DISPLAY set?)");
    root_ = DefaultRootWindow(display_);
    width_ = DisplayWidth(display_, DefaultScreen(display_));
    height_ = DisplayHeight(display_, DefaultScreen(display_));
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        // A constructor that throws gets no destructor call, so each failure from here on closes
        // the display itself.
        XCloseDisplay(display_);
        throw std::runtime_error("the X server has no XTest extension");
    }
    if (!XDamageQueryExtension(display_, &damage_event_, &error) || !XFixesQueryExtension(display_, &event, &error)) {
        XCloseDisplay(display_);
        throw std::runtime_error("the X server has no DAMAGE extension");
    }
    // DAMAGE answers only a client that has said which version it speaks.
    XDamageQueryVersion(display_, &major, &minor);
    XFixesQueryVersion(display_, &major, &minor);
    if (!XShmQueryExtension(display_)) {
        XCloseDisplay(display_);
        throw std::runtime_error("the X server shares no memory with this program (no MIT-SHM)");
    }
    // One word whenever the screen goes from unchanged to changed; taking
    // it (the subtract) arms the next.
    if (watch_changes) damage_ = XDamageCreate(display_, root_, XDamageReportNonEmpty);
    XSync(display_, False);
}

x_link::~x_link() {
    if (damage_ != None) XDamageDestroy(display_, damage_);
    XCloseDisplay(display_);
}

void x_link::key(const std::string& name, bool down) {
    KeySym sym = XStringToKeysym(name.c_str());
    KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
    if (code == 0) throw std::runtime_error("no key named " + name);
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    // Sent at once rather than left in Xlib's buffer, since callers time from the press.
    XFlush(display_);
}

bool x_link::wait_for_change(double until_ms, double& at_ms) {
    for (;;) {
        // The queue is emptied before polling, because Xlib may already have read events off the
        // socket, where poll would not see them. It also means a deadline already past still
        // reports a change that is waiting, which key_to_picture uses to drain old ones.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == damage_event_ + XDamageNotify) {
                // Every word is taken (which arms the next), or the words stop.
                at_ms = now_ms();
                XDamageSubtract(display_, damage_, None, None);
                XFlush(display_);
                return true;
            }
        }
        const double left = until_ms - now_ms();
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        // Rounded up, so 0.3 ms left waits 1 ms instead of spinning on a timeout of 0.
        poll(&fd, 1, static_cast<int>(std::ceil(left)));
    }
}

screen_grab::screen_grab(x_link& link, rect area) : link_(link), area_(area) {
    Display* d = link.display();
    const int screen = DefaultScreen(d);
    image_ = XShmCreateImage(d, DefaultVisual(d, screen), static_cast<unsigned>(DefaultDepth(d, screen)), ZPixmap,
                             nullptr, &shm_, static_cast<unsigned>(area.w), static_cast<unsigned>(area.h));
    if (image_ == nullptr || image_->bits_per_pixel != 32)
        throw std::runtime_error("the screen's pixels are not 32 bits (start the X server at depth 24)");
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * static_cast<size_t>(area.h),
                        IPC_CREAT | 0600);
    if (shm_.shmid < 0) throw std::runtime_error("no shared memory for reading the screen");
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(d, &shm_);
    XSync(d, False);
    // Marked for removal only after the sync, when the server has handled the attach; the memory
    // then lasts until the last detach, even if the program dies.
    shmctl(shm_.shmid, IPC_RMID, nullptr);
    move_to(area.x, area.y);
}

screen_grab::~screen_grab() {
    // The server lets go first and the sync waits for it. Destroying a shared image leaves its
    // data alone, so shmdt gives that back.
    XShmDetach(link_.display(), &shm_);
    XSync(link_.display(), False);
    XDestroyImage(image_);
    shmdt(shm_.shmaddr);
}

void screen_grab::read() { XShmGetImage(link_.display(), link_.root(), image_, area_.x, area_.y, AllPlanes); }

// Keeps the whole area on the screen, its size unchanged: 100 wide on a 1920 screen, x stays
// within 0 to 1820. The place reached may thus differ from the one asked for, so centre_on
// compares positions afterwards.
void screen_grab::move_to(int x, int y) {
    area_.x = std::clamp(x, 0, std::max(0, link_.width() - area_.w));
    area_.y = std::clamp(y, 0, std::max(0, link_.height() - area_.h));
}

}  // namespace probe
