// The platform without a display: Allegro's memory bitmaps under its
// SYSTEM_NONE driver, keys set by the caller before each frame, and every
// sound, tune and sprite reported to a listener instead of played. Tests,
// the replay and the benchmarks run the game's own code on it. Like the
// display, it copies each finished frame to a screen bitmap, so that a
// frame costs here what it costs on the display.
#pragma once

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_listener.h"

namespace sf {

class headless_platform final : public platform {
public:
    // Resource files are read from dir.
    explicit headless_platform(std::string dir = ".", headless_listener* listener = nullptr);
    ~headless_platform() override;

    void hold(key k, bool held) { keys_[static_cast<size_t>(k)] = held; }
    void release_all() { keys_.fill(false); }
    // Holds exactly the keys of the set, for the next frames.
    void hold_keys(key_set held) {
        for (key k : all_keys) hold(k, holds(held, k));
    }
    long frames_shown() const { return frames_shown_; }

    // The frame as drawn so far: 320x200 palette indices, row by row, and
    // the screen palette (the one stored in the last ship image) in 0..255.
    std::vector<uint8_t> frame_pixels() const;
    std::array<rgb, 256> screen_palette() const;

    bool init() override;
    bool create_buffer() override;
    image* load_image(const char* file, palette_slot slot) override;
    bool set_graphics_mode() override;
    void set_palette() override;
    void install_timer() override {}
    void install_sound() override {}
    tune* load_tune(const char* file) override;
    sample* load_sample(const char* file) override;
    std::FILE* open_data(const char* file) override;

    void destroy_image(image*) override;
    void destroy_tune(tune*) override;
    void destroy_sample(sample*) override;
    void destroy_buffer() override;

    void clear_frame() override;
    void blit_tile(image*, int x, int y) override;
    void draw_sprite(image*, int x, int y, int w, int h) override;
    void play_sample(sample*, int volume) override;
    void play_tune(tune*) override;
    bool key_held(key k) override { return keys_[static_cast<size_t>(k)]; }
    void wait_retrace() override {}
    void show_frame() override;

private:
    std::string path(const char* file) const;

    std::string dir_;
    headless_listener* listener_;
    std::array<bool, 6> keys_{};
    long frames_shown_ = 0;
    struct impl;
    std::unique_ptr<impl> impl_;
};

}  // namespace sf
