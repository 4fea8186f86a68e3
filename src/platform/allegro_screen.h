// The screen of the real platform: the mode, the palette with its border,
// and each 320x200 frame shown at a whole-number scale, centred.
#pragma once

#include <array>
#include <cstdint>

struct BITMAP;
struct RGB;

namespace sf {

// How the frame is to be shown.
struct screen_mode {
    bool windowed = false;
    int scale = 0;  // 0: the largest whole scale that fits (a window: 3)
};

// How a frame reaches the screen.
enum class screen_path {
    one_pass,  // our own pass into a screen of the desktop's colour depth
    library,   // an 8-bit screen: the library's stretch_blit, then its conversion
};

class allegro_screen {
public:
    // The player's allegro.cfg may choose a window; else the full screen,
    // else a window at three times the size.
    bool open_default();
    // One try at the given mode; false when it cannot be had, and then no
    // screen is open. May be called again for another mode.
    bool open(const screen_mode& mode);

    // The frame's palette, with the border in its darkest colour.
    void set_palette(const RGB* palette);
    void show(BITMAP* frame);

    int scale() const { return scale_; }
    screen_path path() const { return path_; }
    // Only the benchmark asks for the library's path, to measure it beside ours.
    void force_library_path() { force_library_ = true; }

private:
    bool open_size(int card, int w, int h, int scale);
    bool open_at_depth(int depth, int card, int w, int h);
    void show_one_pass(BITMAP* frame);

    int scale_ = 1;
    int left_ = 0;
    int top_ = 0;
    screen_path path_ = screen_path::library;
    bool force_library_ = false;
    int darkest_ = 0;
    // The palette as pixels of the screen's depth.
    std::array<uint32_t, 256> pixels_{};
};

}  // namespace sf
