// server-scaling: what each way of getting the 320x200 frame onto a large
// screen costs the X server and the program, on the same frames of real
// play (the game's own, made beforehand on the headless platform), shown at
// 70 frames a second in a full-screen window at the largest whole scale:
//
//   whole           the program enlarges the frame and puts it whole
//                   through shared memory (the one pass)
//   changes         the server moves the picture down, the program enlarges
//                   and puts only what still differs (the game's path now)
//   render          the frame put at 1x into a pixmap of the server's, which
//                   scales it onto the window with RENDER (nearest pixel)
//   render-changes  the server moves the picture down, and only what still
//                   differs is put at 1x and scaled by RENDER
//   ring            the enlarged picture in a pixmap in memory shared with
//                   the server, its rows a ring: the program writes what
//                   differs into it, the server copies it onto the window
//
//   server-scaling --mode MODE [--seconds N] [--server-pid PID] [--game-dir DIR]
//
// With --server-pid (the X server's process) it prints the server's share
// of one processor over the same time as its own.
#include <CLI/CLI.hpp>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>

#include "game/screen.h"
#include "platform/x11/frame_changes.h"
#include "platform/desktop/row_widening.h"
#include "recorded_frames.h"

namespace {

constexpr int frame_w = sf::screen_w;
constexpr int frame_h = sf::screen_h;

double now_s() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void sleep_until_s(double s) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(std::floor(s));
    t.tv_nsec = static_cast<long>((s - static_cast<double>(t.tv_sec)) * 1e9);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

double own_cpu_s() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(use.ru_utime) + s(use.ru_stime);
}

// Processor seconds process pid has used, from /proc; -1 if it cannot be read.
double process_cpu_s(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t paren = text.rfind(')');
    if (paren == std::string::npos) return -1;
    unsigned long user = 0;
    unsigned long system = 0;
    // After the name: state, then 10 fields before utime and stime.
    if (std::sscanf(text.c_str() + paren + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) != 2)
        return -1;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// An image in memory shared with the server, 32 bits a pixel.
struct shared_image {
    XShmSegmentInfo shm{};
    XImage* image = nullptr;

    // read_only: the server only reads it (a put); else it may draw in it (a pixmap).
    shared_image(Display* d, Visual* visual, int depth, int w, int h, bool read_only = true) {
        image = XShmCreateImage(d, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &shm, static_cast<unsigned>(w),
                                static_cast<unsigned>(h));
        if (image == nullptr || image->bits_per_pixel != 32) throw std::runtime_error("the screen is not 32 bits a pixel");
        shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(h), IPC_CREAT | 0600);
        if (shm.shmid < 0) throw std::runtime_error("no shared memory");
        shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
        shm.readOnly = read_only ? True : False;
        XShmAttach(d, &shm);
        XSync(d, False);
        shmctl(shm.shmid, IPC_RMID, nullptr);
    }
    uint32_t* row(int y) const {
        return reinterpret_cast<uint32_t*>(image->data + static_cast<size_t>(y) * static_cast<size_t>(image->bytes_per_line));
    }
};

class full_screen {
public:
    full_screen() {
        d_ = XOpenDisplay(nullptr);
        if (d_ == nullptr) throw std::runtime_error("cannot open the display");
        int major = 0;
        int minor = 0;
        Bool pixmaps = False;
        if (!XShmQueryVersion(d_, &major, &minor, &pixmaps)) throw std::runtime_error("the server shares no memory");
        int event = 0;
        int error = 0;
        if (!XRenderQueryExtension(d_, &event, &error)) throw std::runtime_error("the server has no RENDER extension");
        completion_ = XShmGetEventBase(d_) + ShmCompletion;
        const int s = DefaultScreen(d_);
        visual_ = DefaultVisual(d_, s);
        depth_ = DefaultDepth(d_, s);
        if (visual_->red_mask != 0xff0000 || visual_->green_mask != 0xff00 || visual_->blue_mask != 0xff)
            throw std::runtime_error("the screen is not 24-bit colour");
        w_ = DisplayWidth(d_, s);
        h_ = DisplayHeight(d_, s);
        scale_ = std::max(1, std::min(w_ / frame_w, h_ / frame_h));
        left_ = (w_ - frame_w * scale_) / 2;
        top_ = (h_ - frame_h * scale_) / 2;
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixel = BlackPixel(d_, s);
        window_ = XCreateWindow(d_, RootWindow(d_, s), 0, 0, static_cast<unsigned>(w_), static_cast<unsigned>(h_), 0, depth_,
                                InputOutput, visual_, CWOverrideRedirect | CWBackPixel, &a);
        XSelectInput(d_, window_, ExposureMask);
        XMapRaised(d_, window_);
        XEvent e;
        do XNextEvent(d_, &e);
        while (e.type != Expose);
        gc_ = XCreateGC(d_, window_, 0, nullptr);
    }
    ~full_screen() { XCloseDisplay(d_); }

    Display* d() const { return d_; }
    Window window() const { return window_; }
    GC gc() const { return gc_; }
    Visual* visual() const { return visual_; }
    int depth() const { return depth_; }
    int scale() const { return scale_; }
    int left() const { return left_; }
    int top() const { return top_; }
    // Until the server has read the image put last with word asked for.
    void wait_for_completion() {
        XEvent e;
        do XNextEvent(d_, &e);
        while (e.type != completion_);
    }

private:
    Display* d_ = nullptr;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    int completion_ = 0;
    int w_ = 0;
    int h_ = 0;
    int scale_ = 1;
    int left_ = 0;
    int top_ = 0;
    Window window_ = None;
    GC gc_ = None;
};

// One way of showing frames; show() is called once a frame.
class way {
public:
    virtual ~way() = default;
    virtual void show(const std::vector<uint8_t>& frame) = 0;
    long frames = 0;
    long pixels_sent = 0;  // frame pixels written by the program
};

class enlarged : public way {
public:
    enlarged(full_screen& s, const std::array<uint32_t, 256>& pixels, bool changes)
        : s_(s), pixels_(pixels), changes_(changes),
          image_(s.d(), s.visual(), s.depth(), frame_w * s.scale(), frame_h * s.scale()),
          previous_(static_cast<size_t>(frame_w * frame_h)) {}

    void show(const std::vector<uint8_t>& frame) override {
        if (busy_) s_.wait_for_completion();
        const uint8_t* rows[frame_h];
        for (int y = 0; y < frame_h; ++y) rows[y] = frame.data() + y * frame_w;
        const int k = s_.scale();
        if (!changes_ || frames == 0 || !sf::find_changes(rows, previous_.data(), found_.shift, found_)) {
            found_.shift = 0;
            found_.rects.assign(1, sf::frame_rect{0, 0, frame_w, frame_h});
        } else if (found_.shift > 0) {
            XCopyArea(s_.d(), s_.window(), s_.window(), s_.gc(), s_.left(), s_.top(), static_cast<unsigned>(frame_w * k),
                      static_cast<unsigned>((frame_h - found_.shift) * k), s_.left(), s_.top() + found_.shift * k);
        }
        for (const sf::frame_rect& r : found_.rects) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                uint32_t* first = image_.row(y * k) + r.x * k;
                sf::widen_run(rows[y] + r.x, r.w, first, k, pixels_);
                for (int c = 1; c < k; ++c) std::memcpy(image_.row(y * k + c) + r.x * k, first, static_cast<size_t>(r.w * k) * 4);
            }
            XShmPutImage(s_.d(), s_.window(), s_.gc(), image_.image, r.x * k, r.y * k, s_.left() + r.x * k, s_.top() + r.y * k,
                         static_cast<unsigned>(r.w * k), static_cast<unsigned>(r.h * k), &r == &found_.rects.back());
            pixels_sent += r.w * r.h;
        }
        busy_ = !found_.rects.empty();
        std::memcpy(previous_.data(), frame.data(), previous_.size());
        XFlush(s_.d());
        ++frames;
    }

private:
    full_screen& s_;
    const std::array<uint32_t, 256>& pixels_;
    bool changes_;
    shared_image image_;
    std::vector<uint8_t> previous_;
    sf::frame_changes found_;
    bool busy_ = false;
};

class rendered : public way {
public:
    rendered(full_screen& s, const std::array<uint32_t, 256>& pixels, bool changes)
        : s_(s), pixels_(pixels), changes_(changes), image_(s.d(), s.visual(), s.depth(), frame_w, frame_h),
          previous_(static_cast<size_t>(frame_w * frame_h)) {
        Display* d = s.d();
        frame_ = XCreatePixmap(d, s.window(), frame_w, frame_h, static_cast<unsigned>(s.depth()));
        XRenderPictFormat* format = XRenderFindVisualFormat(d, s.visual());
        source_ = XRenderCreatePicture(d, frame_, format, 0, nullptr);
        target_ = XRenderCreatePicture(d, s.window(), format, 0, nullptr);
        // Each window pixel takes the frame pixel under its middle.
        const double step = 1.0 / s.scale();
        XTransform t{{{XDoubleToFixed(step), 0, 0}, {0, XDoubleToFixed(step), 0}, {0, 0, XDoubleToFixed(1)}}};
        XRenderSetPictureTransform(d, source_, &t);
        XRenderSetPictureFilter(d, source_, FilterNearest, nullptr, 0);
    }

    void show(const std::vector<uint8_t>& frame) override {
        if (busy_) s_.wait_for_completion();
        const uint8_t* rows[frame_h];
        for (int y = 0; y < frame_h; ++y) rows[y] = frame.data() + y * frame_w;
        const int k = s_.scale();
        Display* d = s_.d();
        if (!changes_ || frames == 0 || !sf::find_changes(rows, previous_.data(), found_.shift, found_)) {
            found_.shift = 0;
            found_.rects.assign(1, sf::frame_rect{0, 0, frame_w, frame_h});
        } else if (found_.shift > 0) {
            XCopyArea(d, s_.window(), s_.window(), s_.gc(), s_.left(), s_.top(), static_cast<unsigned>(frame_w * k),
                      static_cast<unsigned>((frame_h - found_.shift) * k), s_.left(), s_.top() + found_.shift * k);
        }
        for (const sf::frame_rect& r : found_.rects) {
            for (int y = r.y; y < r.y + r.h; ++y) sf::widen_run(rows[y] + r.x, r.w, image_.row(y) + r.x, 1, pixels_);
            XShmPutImage(d, frame_, s_.gc(), image_.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                         static_cast<unsigned>(r.h), &r == &found_.rects.back());
            XRenderComposite(d, PictOpSrc, source_, None, target_, r.x * k, r.y * k, 0, 0, s_.left() + r.x * k,
                             s_.top() + r.y * k, static_cast<unsigned>(r.w * k), static_cast<unsigned>(r.h * k));
            pixels_sent += r.w * r.h;
        }
        busy_ = !found_.rects.empty();
        std::memcpy(previous_.data(), frame.data(), previous_.size());
        XFlush(d);
        ++frames;
    }

private:
    full_screen& s_;
    const std::array<uint32_t, 256>& pixels_;
    bool changes_;
    shared_image image_;
    std::vector<uint8_t> previous_;
    sf::frame_changes found_;
    bool busy_ = false;
    Pixmap frame_ = None;
    Picture source_ = None;
    Picture target_ = None;
};

// The enlarged picture kept in memory shared with the server, its rows a
// ring: moving the picture down is moving where its top row is, and the
// program writes only what still differs. The two ways below differ in how
// the server takes the ring onto the window.
class ring_of_rows : public way {
protected:
    ring_of_rows(full_screen& s, const std::array<uint32_t, 256>& pixels, bool server_writes)
        : s_(s), pixels_(pixels), rows_(frame_h * s.scale()),
          memory_(s.d(), s.visual(), s.depth(), frame_w * s.scale(), frame_h * s.scale(), !server_writes),
          previous_(static_cast<size_t>(frame_w * frame_h)) {}

    // Waits until the server has read the ring, then writes what differs.
    void write_changes(const std::vector<uint8_t>& frame) {
        if (busy_) s_.wait_for_completion();
        const uint8_t* rows[frame_h];
        for (int y = 0; y < frame_h; ++y) rows[y] = frame.data() + y * frame_w;
        const int k = s_.scale();
        if (frames == 0 || !sf::find_changes(rows, previous_.data(), found_.shift, found_)) {
            found_.shift = 0;
            found_.rects.assign(1, sf::frame_rect{0, 0, frame_w, frame_h});
        } else {
            top_ = (top_ - found_.shift * k + rows_) % rows_;
        }
        for (const sf::frame_rect& r : found_.rects) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                uint32_t* first = memory_.row((top_ + y * k) % rows_) + r.x * k;
                sf::widen_run(rows[y] + r.x, r.w, first, k, pixels_);
                for (int c = 1; c < k; ++c)
                    std::memcpy(memory_.row((top_ + y * k + c) % rows_) + r.x * k, first, static_cast<size_t>(r.w * k) * 4);
            }
            pixels_sent += r.w * r.h;
        }
    }

    // After the puts, of which the last asked to be told of.
    void sent(const std::vector<uint8_t>& frame) {
        busy_ = true;
        std::memcpy(previous_.data(), frame.data(), previous_.size());
        XFlush(s_.d());
        ++frames;
    }

    full_screen& s_;
    const std::array<uint32_t, 256>& pixels_;
    int rows_;
    shared_image memory_;
    std::vector<uint8_t> previous_;
    sf::frame_changes found_;
    int top_ = 0;  // the ring's row that holds the picture's first
    bool busy_ = false;
};

// The ring a pixmap whose memory the server shares: the server copies it
// onto the window, in two parts where it wraps. A small put asked to be
// told of, after the copies, says when the server is done with the pixmap.
class ring : public ring_of_rows {
public:
    ring(full_screen& s, const std::array<uint32_t, 256>& pixels)
        : ring_of_rows(s, pixels, true), fence_image_(s.d(), s.visual(), s.depth(), 1, 1) {
        Display* d = s.d();
        if (XShmPixmapFormat(d) != ZPixmap) throw std::runtime_error("the server makes no shared-memory pixmaps");
        picture_ = XShmCreatePixmap(d, s.window(), memory_.image->data, &memory_.shm, static_cast<unsigned>(frame_w * s.scale()),
                                    static_cast<unsigned>(rows_), static_cast<unsigned>(s.depth()));
        fence_ = XCreatePixmap(d, s.window(), 1, 1, static_cast<unsigned>(s.depth()));
    }

    void show(const std::vector<uint8_t>& frame) override {
        write_changes(frame);
        Display* d = s_.d();
        const auto w = static_cast<unsigned>(frame_w * s_.scale());
        XCopyArea(d, picture_, s_.window(), s_.gc(), 0, top_, w, static_cast<unsigned>(rows_ - top_), s_.left(), s_.top());
        if (top_ > 0)
            XCopyArea(d, picture_, s_.window(), s_.gc(), 0, 0, w, static_cast<unsigned>(top_), s_.left(),
                      s_.top() + rows_ - top_);
        XShmPutImage(d, fence_, s_.gc(), fence_image_.image, 0, 0, 0, 0, 1, 1, True);
        sent(frame);
    }

private:
    shared_image fence_image_;
    Pixmap picture_ = None;
    Pixmap fence_ = None;
};

// The ring an image put onto the window (in two parts where it wraps)
// rather than copied from a pixmap: the last put says when the server has
// read the image.
class ring_put : public ring_of_rows {
public:
    ring_put(full_screen& s, const std::array<uint32_t, 256>& pixels) : ring_of_rows(s, pixels, false) {}

    void show(const std::vector<uint8_t>& frame) override {
        write_changes(frame);
        Display* d = s_.d();
        const auto w = static_cast<unsigned>(frame_w * s_.scale());
        XShmPutImage(d, s_.window(), s_.gc(), memory_.image, 0, top_, s_.left(), s_.top(), w,
                     static_cast<unsigned>(rows_ - top_), top_ == 0);
        if (top_ > 0)
            XShmPutImage(d, s_.window(), s_.gc(), memory_.image, 0, 0, s_.left(), s_.top() + rows_ - top_, w,
                         static_cast<unsigned>(top_), True);
        sent(frame);
    }
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"What each way of enlarging the frame costs the X server and the program."};
    std::string mode;
    double seconds = 20;
    long server_pid = 0;
    std::string game_dir = GAME_DIR;
    app.add_option("--mode", mode, "whole, changes, render, render-changes, ring or ring-put")
        ->required()
        ->check(CLI::IsMember({"whole", "changes", "render", "render-changes", "ring", "ring-put"}));
    app.add_option("--seconds", seconds, "how long")->check(CLI::Range(1.0, 600.0));
    app.add_option("--server-pid", server_pid, "the X server's process, for its share");
    app.add_option("--game-dir", game_dir, "the game's files");
    CLI11_PARSE(app, argc, argv);
    try {
        // Twenty seconds of play, from the first enemies on.
        const scaling::recorded_frames play = scaling::record_frames(game_dir, 700, 1400);
        // How often the background moved the picture down, whatever the way.
        long moved = 0;
        sf::frame_changes found;
        for (size_t f = 1; f < play.frames.size(); ++f) {
            const uint8_t* rows[frame_h];
            for (int y = 0; y < frame_h; ++y) rows[y] = play.frames[f].data() + y * frame_w;
            if (!sf::find_changes(rows, play.frames[f - 1].data(), found.shift, found) || found.shift > 0) ++moved;
        }
        full_screen screen;
        std::unique_ptr<way> w;
        if (mode == "whole" || mode == "changes") w = std::make_unique<enlarged>(screen, play.pixels, mode == "changes");
        else if (mode == "ring") w = std::make_unique<ring>(screen, play.pixels);
        else if (mode == "ring-put") w = std::make_unique<ring_put>(screen, play.pixels);
        else w = std::make_unique<rendered>(screen, play.pixels, mode == "render-changes");
        w->show(play.frames[0]);
        XSync(screen.d(), False);

        const double period = 1.0 / 70;
        const double start = now_s();
        const double cpu0 = own_cpu_s();
        const double server0 = server_pid > 0 ? process_cpu_s(server_pid) : -1;
        long shown = 0;
        while (now_s() - start < seconds) {
            w->show(play.frames[static_cast<size_t>(shown++ % static_cast<long>(play.frames.size()))]);
            sleep_until_s(start + static_cast<double>(shown) * period);
        }
        XSync(screen.d(), False);
        const double took = now_s() - start;
        const double cpu = own_cpu_s() - cpu0;
        std::printf("mode:          %s, scale %d\n", mode.c_str(), screen.scale());
        std::printf("frames:        %ld in %.2f s: %.2f frames/s\n", shown, took, static_cast<double>(shown) / took);
        std::printf("program:       %.1f%% of one processor\n", 100 * cpu / took);
        if (server0 >= 0) std::printf("X server:      %.1f%% of one processor\n", 100 * (process_cpu_s(server_pid) - server0) / took);
        std::printf("written:       %.1f%% of the frame's pixels a frame\n",
                    100.0 * static_cast<double>(w->pixels_sent) / (static_cast<double>(w->frames) * frame_w * frame_h));
        std::printf("moved:         the picture moved (or changed nearly everywhere) in %.1f%% of the frames\n",
                    100.0 * static_cast<double>(moved) / static_cast<double>(play.frames.size() - 1));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "server-scaling: %s\n", e.what());
        return 1;
    }
}
