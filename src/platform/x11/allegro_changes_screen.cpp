#include "platform/x11/allegro_changes_screen.h"

#include <allegro.h>
#include <xalleg.h>
// After the library's header, which includes Xlib's.
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "platform/x11/frame_changes.h"
#include "platform/desktop/row_widening.h"

namespace sf {
namespace {

constexpr int frame_w = screen_w;
constexpr int frame_h = screen_h;

// The X errors met while the server's objects are made: a server that
// refuses one (shared memory from another host) leaves the game on its
// own path instead of ending it.
int setup_errors = 0;
int count_setup_error(Display*, XErrorEvent*) {
    ++setup_errors;
    return 0;
}

// Set by the library's input thread when a part of the window is uncovered
// (which the library would draw again from its own screen, where the
// picture is not kept): the next frame is sent whole instead, its border too.
std::atomic<bool> uncovered{false};
void (*library_redrawer)(int, int, int, int) = nullptr;
void note_uncovered(int, int, int, int) { uncovered = true; }

}  // namespace

struct allegro_changes_screen::resources {
    Display* display = nullptr;  // the connection of our own
    XShmSegmentInfo shm{};
    XImage* image = nullptr;  // the enlarged picture, in shared memory
    GC gc = None;
    Window window = None;
    int left = 0;
    int top = 0;
    int scale = 1;
    int screen_w = 0;
    int screen_h = 0;
    uint32_t border = 0;
    int completion = 0;       // the event type that says the server has read the image
    bool ring = true;         // the image's rows a ring, put whole; else the window's picture moved
    int ring_top = 0;         // the image row that holds the picture's first (always 0 when moved)
    bool image_busy = false;  // the server may still be reading the image
    bool whole = true;        // the next frame is sent whole
    bool covered = false;     // moved: a part could not be, every frame whole until uncovered
    std::vector<uint8_t> previous = std::vector<uint8_t>(static_cast<size_t>(frame_w * frame_h));
    frame_changes changes;
    counts sent;

    char* ring_row(int y) const {
        const int rows = frame_h * scale;
        return image->data + static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>((ring_top + y) % rows);
    }
    void widen(const uint8_t* const* rows, const frame_rect& r, const std::array<uint32_t, 256>& pixels) const;
    void put_ring();
    void put_part(const frame_rect& part, bool last);
    void draw_border();
    void take(const XEvent& event);
    void send_whole(const uint8_t* const* rows, const std::array<uint32_t, 256>& pixels);
    void send_ring_changes(const uint8_t* const* rows, const std::array<uint32_t, 256>& pixels);
    void send_moved_changes(const uint8_t* const* rows, const std::array<uint32_t, 256>& pixels);
    void release();
};

// Each frame row of the rectangle is widened into the first picture row of
// its block, which is then copied to the block's other rows.
void allegro_changes_screen::resources::widen(const uint8_t* const* rows, const frame_rect& r,
                                              const std::array<uint32_t, 256>& pixels) const {
    const int bytes = image->bits_per_pixel / 8;
    const auto offset = static_cast<size_t>(r.x * scale * bytes);
    const auto run_bytes = static_cast<size_t>(r.w * scale * bytes);
    for (int y = r.y; y < r.y + r.h; ++y) {
        char* first = ring_row(y * scale) + offset;
        if (bytes == 4) {
            widen_run(rows[y] + r.x, r.w, reinterpret_cast<uint32_t*>(first), scale, pixels);
        } else {
            widen_run(rows[y] + r.x, r.w, reinterpret_cast<uint16_t*>(first), scale, pixels);
        }
        for (int copy = 1; copy < scale; ++copy) std::memcpy(ring_row(y * scale + copy) + offset, first, run_bytes);
    }
}

// From the ring's first row to the image's end, then the image's first
// rows below that; the last put asks the server to say when it has read it.
void allegro_changes_screen::resources::put_ring() {
    const int rows = frame_h * scale;
    const auto w = static_cast<unsigned>(frame_w * scale);
    XShmPutImage(display, window, gc, image, 0, ring_top, left, top, w, static_cast<unsigned>(rows - ring_top),
                 ring_top == 0 ? True : False);
    if (ring_top > 0)
        XShmPutImage(display, window, gc, image, 0, 0, left, top + rows - ring_top, w, static_cast<unsigned>(ring_top), True);
    image_busy = true;
}

// A part of the picture as it stands in the image (never moved in it);
// the last part of a frame asks the server to say when it has read it.
void allegro_changes_screen::resources::put_part(const frame_rect& part, bool last) {
    XShmPutImage(display, window, gc, image, part.x * scale, part.y * scale, left + part.x * scale,
                 top + part.y * scale, static_cast<unsigned>(part.w * scale), static_cast<unsigned>(part.h * scale),
                 last ? True : False);
    if (last) image_busy = true;
}

void allegro_changes_screen::resources::take(const XEvent& event) {
    if (event.type == GraphicsExpose) covered = true;  // a part of a move that could not be made
    if (event.type == completion) image_busy = false;
}

// Above and below the picture, then either side of it.
void allegro_changes_screen::resources::draw_border() {
    const int picture_w = frame_w * scale;
    const int picture_h = frame_h * scale;
    XRectangle bands[4] = {
        {0, 0, static_cast<unsigned short>(screen_w), static_cast<unsigned short>(top)},
        {0, static_cast<short>(top + picture_h), static_cast<unsigned short>(screen_w),
         static_cast<unsigned short>(screen_h - top - picture_h)},
        {0, static_cast<short>(top), static_cast<unsigned short>(left), static_cast<unsigned short>(picture_h)},
        {static_cast<short>(left + picture_w), static_cast<short>(top),
         static_cast<unsigned short>(screen_w - left - picture_w), static_cast<unsigned short>(picture_h)},
    };
    XSetForeground(display, gc, border);
    XFillRectangles(display, window, gc, bands, 4);
}

void allegro_changes_screen::resources::send_whole(const uint8_t* const* rows,
                                                  const std::array<uint32_t, 256>& pixels) {
    ring_top = 0;
    widen(rows, frame_rect{0, 0, frame_w, frame_h}, pixels);
    put_ring();
    draw_border();
    whole = false;
    ++sent.whole;
}

// The picture before, moved down: the ring starts that many rows earlier,
// and what then still differs is written into it.
void allegro_changes_screen::resources::send_ring_changes(const uint8_t* const* rows,
                                                          const std::array<uint32_t, 256>& pixels) {
    if (changes.shift == 0 && changes.rects.empty()) return;  // the window shows the frame already
    const int ring_rows = frame_h * scale;
    ring_top = (ring_top + ring_rows - changes.shift * scale) % ring_rows;
    for (const frame_rect& part : changes.rects) {
        widen(rows, part, pixels);
        sent.pixels += part.w * part.h;
    }
    ++sent.changes;
    put_ring();
}

// The picture on the window moves down first; the parts then go over it.
void allegro_changes_screen::resources::send_moved_changes(const uint8_t* const* rows,
                                                           const std::array<uint32_t, 256>& pixels) {
    if (changes.shift > 0) {
        XCopyArea(display, window, window, gc, left, top, static_cast<unsigned>(frame_w * scale),
                  static_cast<unsigned>((frame_h - changes.shift) * scale), left, top + changes.shift * scale);
    }
    for (const frame_rect& part : changes.rects) {
        widen(rows, part, pixels);
        put_part(part, &part == &changes.rects.back());
        sent.pixels += part.w * part.h;
    }
    ++sent.changes;
}

void allegro_changes_screen::resources::release() {
    if (display == nullptr) return;
    // Closing the connection lets the server free everything made on it,
    // the segment's attachment too (whether or not it was taken).
    XCloseDisplay(display);
    if (image != nullptr) XDestroyImage(image);  // the structure only: the memory is the segment's
    if (shm.shmaddr != nullptr) shmdt(shm.shmaddr);
    display = nullptr;
    shm = XShmSegmentInfo{};
    image = nullptr;
    gc = None;
}

allegro_changes_screen::allegro_changes_screen() : x_(std::make_unique<resources>()) {}

allegro_changes_screen::~allegro_changes_screen() { close(); }

bool allegro_changes_screen::open(int left, int top, int scale, bool ring) {
    close();
    const int depth = bitmap_color_depth(screen);
    const int bits = depth == 15 ? 16 : depth;
    // The library's screen must hold pixels exactly as the server's image does.
    if (_xwin.display == nullptr || !_xwin.use_shm || !_xwin.matching_formats || (bits != 16 && bits != 32))
        return false;
    resources& r = *x_;
    XLOCK();
    // The library drew its new screen as the mode was set, a picture still
    // in its connection's buffer: taken by the server now, it cannot land
    // over the first frame sent here, whose border the later frames keep.
    XSync(_xwin.display, False);
    const char* name = DisplayString(_xwin.display);
    VisualID visual_id = XVisualIDFromVisual(_xwin.visual);
    r.window = _xwin.window;
    const int window_depth = _xwin.window_depth;
    XUNLOCK();

    r.display = XOpenDisplay(name);
    if (r.display == nullptr) return false;
    XVisualInfo wanted{};
    wanted.visualid = visual_id;
    int found = 0;
    XVisualInfo* visual = XGetVisualInfo(r.display, VisualIDMask, &wanted, &found);
    if (visual != nullptr && XShmQueryExtension(r.display))
        r.image = XShmCreateImage(r.display, visual->visual, static_cast<unsigned>(window_depth), ZPixmap, nullptr,
                                  &r.shm, static_cast<unsigned>(frame_w * scale), static_cast<unsigned>(frame_h * scale));
    if (visual != nullptr) XFree(visual);
    setup_errors = 1;
    if (r.image != nullptr && r.image->bits_per_pixel == bits) {
        r.shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(r.image->bytes_per_line) * static_cast<size_t>(r.image->height),
                             IPC_CREAT | 0600);
        void* memory = r.shm.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(r.shm.shmid, nullptr, 0);
        if (memory != reinterpret_cast<void*>(-1)) {
            r.shm.shmaddr = r.image->data = static_cast<char*>(memory);
            r.shm.readOnly = True;
            setup_errors = 0;
            int (*old_handler)(Display*, XErrorEvent*) = XSetErrorHandler(count_setup_error);
            XShmAttach(r.display, &r.shm);
            r.gc = XCreateGC(r.display, r.window, 0, nullptr);  // its moves report what they could not move
            r.completion = XShmGetEventBase(r.display) + ShmCompletion;
            XSync(r.display, False);
            XSetErrorHandler(old_handler);
        }
        // The segment goes when both sides have let it go, however the game ends.
        if (r.shm.shmid >= 0) shmctl(r.shm.shmid, IPC_RMID, nullptr);
    }
    if (setup_errors != 0) {
        if (r.shm.shmaddr == nullptr && r.image != nullptr) {
            XDestroyImage(r.image);
            r.image = nullptr;
        }
        r.release();
        return false;
    }
    r.left = left;
    r.top = top;
    r.scale = scale;
    r.screen_w = SCREEN_W;
    r.screen_h = SCREEN_H;
    r.ring = ring;
    r.whole = true;
    r.covered = false;
    r.ring_top = 0;
    r.image_busy = false;
    r.sent = counts{};
    XLOCK();
    library_redrawer = _xwin_window_redrawer;
    _xwin_window_redrawer = note_uncovered;
    XUNLOCK();
    return true;
}

void allegro_changes_screen::close() {
    if (x_->display == nullptr) return;
    if (_xwin.display != nullptr) {
        XLOCK();
        _xwin_window_redrawer = library_redrawer;
        XUNLOCK();
    } else {
        _xwin_window_redrawer = library_redrawer;
    }
    x_->release();
}

void allegro_changes_screen::set_border(uint32_t pixel) {
    x_->border = pixel;
    x_->whole = true;
}

allegro_changes_screen::counts allegro_changes_screen::sent() const { return x_->sent; }

// The server's word on the last frame (that it has read the image, and
// any part of a move it could not make) came while the game made this
// one: one read takes it, and the image is written only after it. No
// round trip: one would wake the server twice a frame, and cost the game
// more than the frame itself.
void allegro_changes_screen::show(const uint8_t* const* rows, const std::array<uint32_t, 256>& pixels) {
    resources& r = *x_;
    if (r.display == nullptr) return;
    // The server answers in order: a move's word comes before the image's.
    XEvent event;
    while (r.image_busy) {
        XNextEvent(r.display, &event);
        r.take(event);
    }
    while (XEventsQueued(r.display, QueuedAlready) > 0) {
        XNextEvent(r.display, &event);
        r.take(event);
    }
    // Uncovered, the window shows what the server kept of it: the next
    // frame goes whole, its border too (and the moves are tried again).
    if (uncovered.exchange(false)) {
        r.covered = false;
        r.whole = true;
    }
    if (r.whole || r.covered || !find_changes(rows, r.previous.data(), r.changes.shift, r.changes)) {
        r.send_whole(rows, pixels);
    } else if (r.ring) {
        r.send_ring_changes(rows, pixels);
    } else {
        r.send_moved_changes(rows, pixels);
    }
    for (int y = 0; y < frame_h; ++y)
        std::memcpy(r.previous.data() + static_cast<size_t>(y * frame_w), rows[y], static_cast<size_t>(frame_w));
    XFlush(r.display);
}

}  // namespace sf
