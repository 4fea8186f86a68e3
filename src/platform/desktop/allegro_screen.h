// The screen of the real platform: the mode, the palette with its border,
// and each 320x200 frame shown at a whole-number scale, centred.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/palette.h"
#include "game/pixel_copy.h"
#include "platform/desktop/system.h"

struct BITMAP;

namespace sf {

// How the frame is to be shown.
struct screen_mode {
    bool windowed = false;
    int scale = 0;  // 0: the largest whole scale that fits (a window: 3)
};

// How a frame reaches the screen.
enum class screen_path {
    ring,      // the enlarged picture a ring of rows shared with the X server, what differs written into it
    changes,   // the picture moved by the X server, and what still differs enlarged by us
    one_pass,  // our own pass into a screen of the desktop's colour depth
    library,   // an 8-bit screen: the library's stretch_blit, then its conversion
};

// The path's name, as the benchmark prints it.
const char* path_name(screen_path path);

class allegro_screen {
public:
    allegro_screen();
    ~allegro_screen();
    allegro_screen(const allegro_screen&) = delete;
    allegro_screen& operator=(const allegro_screen&) = delete;

    // The player's allegro.cfg may choose a window; else the full screen,
    // else a window at three times the size.
    bool open_default();
    // One try at the given mode; false when it cannot be had, and then no
    // screen is open. May be called again for another mode.
    bool open(const screen_mode& mode);

    // The frame's palette, with the border in its darkest colour.
    void set_palette(const colour_palette& p);
    void show(const picture& frame);

    int scale() const { return scale_; }
    screen_path path() const { return path_; }
    // How the frames went on the ring's or the changes' path, for the benchmark.
    system_screen::counts changes_sent() const { return changes_ ? changes_->sent() : system_screen::counts{}; }
    // The best path the screen allows is taken, unless told the path to
    // take where it can be had: only the benchmark and the screen test do
    // that, to measure and check each path beside the others.
    void force_path(screen_path path) { forced_ = path; }

private:
    bool open_size(int card, int w, int h, int scale);
    bool open_at_depth(int depth, int card, int w, int h);
    void show_one_pass(const picture& frame);

    int scale_ = 1;
    int left_ = 0;
    int top_ = 0;
    screen_path path_ = screen_path::library;
    std::optional<screen_path> forced_;
    std::unique_ptr<system_screen> changes_;  // the ring and the changes; null where the system has neither
    BITMAP* library_frame_ = nullptr;         // the frame as the library's stretch takes it
    int darkest_ = 0;
    // The palette as pixels of the screen's depth.
    std::array<uint32_t, 256> pixels_{};
};

}  // namespace sf
