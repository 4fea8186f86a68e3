// The probe's own connection to the X server: keys pressed as if typed
// (XTest), word of every change on the screen (DAMAGE on the root window,
// which sees every window's drawing, shared-memory puts too), and parts of
// the screen read back through shared memory.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

#include <cstdint>
#include <string>

namespace probe {

// Milliseconds on the monotonic clock, from an arbitrary start.
double now_ms();
// Sleeps until the monotonic clock reads `ms`.
void sleep_until_ms(double ms);

struct rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

class x_link {
public:
    // Connects to $DISPLAY; throws std::runtime_error with one message when
    // the server or one of its extensions is missing. Without watching, no
    // word of changes is asked for (and wait_for_change only waits).
    explicit x_link(bool watch_changes = true);
    ~x_link();
    x_link(const x_link&) = delete;
    x_link& operator=(const x_link&) = delete;

    Display* display() const { return display_; }
    Window root() const { return root_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The key by its X name ("Left", "space"), pressed or released now.
    void key(const std::string& name, bool down);
    // Waits until something on the screen has changed, or until `until_ms`:
    // true, and when the word came, if it changed.
    bool wait_for_change(double until_ms, double& at_ms);

private:
    Display* display_ = nullptr;
    Window root_ = None;
    int width_ = 0;
    int height_ = 0;
    int damage_event_ = 0;
    Damage damage_ = None;
};

// A rectangle of the screen, read through shared memory: 32-bit pixels.
class screen_grab {
public:
    screen_grab(x_link& link, rect area);
    ~screen_grab();
    screen_grab(const screen_grab&) = delete;
    screen_grab& operator=(const screen_grab&) = delete;

    // Reads the rectangle as the screen shows it now (one round trip).
    void read();
    uint32_t pixel(int x, int y) const {
        return *reinterpret_cast<const uint32_t*>(image_->data + static_cast<long>(y) * image_->bytes_per_line + 4L * x);
    }
    const rect& area() const { return area_; }
    // The same size, elsewhere: kept inside the screen.
    void move_to(int x, int y);

private:
    x_link& link_;
    rect area_;
    XShmSegmentInfo shm_{};
    XImage* image_ = nullptr;
};

}  // namespace probe
