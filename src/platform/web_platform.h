// The browser's platform: the pictures, samples, tunes and level files of a
// pack (web_pack.h) instead of a folder, an 8-bit frame in memory drawn with
// the copies of pixel_copy.h, keys set by the page before each frame, and
// the sounds handed to the page to play. It knows nothing of the browser
// itself, so that it is built and tested natively too.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/frame_size.h"
#include "platform/pixel_copy.h"
#include "platform/platform.h"
#include "platform/platform_listener.h"
#include "platform/web_pack.h"

namespace sf {

// Plays what the game starts, by file name; the page's Web Audio.
class web_sound {
public:
    virtual ~web_sound() = default;
    virtual void play_sample(const std::string& file, int volume) = 0;
    virtual void play_tune(const std::string& file) = 0;
};

constexpr int frame_w = frame_width;
constexpr int frame_h = frame_height;

class web_platform final : public platform {
public:
    // The pack must outlive the platform. Either of sound and listener may be null.
    explicit web_platform(const game_pack& pack, web_sound* sound = nullptr, headless_listener* listener = nullptr);
    ~web_platform() override;

    void hold(key k, bool held) { keys_[static_cast<size_t>(k)] = held; }
    void release_all() { keys_.fill(false); }

    // A level of the player's own: the level files are then read only from
    // these (a file not among them is missing), the rest still from the pack.
    void use_level(std::map<std::string, std::vector<uint8_t>> files);
    void use_packed_level();

    // The frame as drawn so far (the game's buffer), and the last one shown,
    // each 320x200 palette indices row by row; the screen palette.
    std::vector<uint8_t> frame_pixels() const;
    const uint8_t* shown_pixels() const;
    std::array<rgb, 256> screen_palette() const;
    // The screen palette's darkest colour, for the border around the frame.
    rgb darkest_colour() const;

    bool init() override { return true; }
    bool create_buffer() override;
    image* load_image(const char* file, palette_slot slot) override;
    bool set_graphics_mode() override;
    void set_palette() override { screen_palette_ = game_palette_; }
    void install_timer() override {}
    void install_sound() override {}
    tune* load_tune(const char* file) override;
    sample* load_sample(const char* file) override;
    std::FILE* open_data(const char* file) override;

    void destroy_image(image*) override;
    void destroy_tune(tune*) override;
    void destroy_sample(sample*) override;
    void destroy_buffer() override { buffer_.reset(); }

    void clear_frame() override;
    void blit_tile(image*, int x, int y) override;
    void draw_sprite(image*, int x, int y, int w, int h) override;
    void play_sample(sample*, int volume) override;
    void play_tune(tune*) override;
    bool key_held(key k) override { return keys_[static_cast<size_t>(k)]; }
    void wait_retrace() override {}
    void show_frame() override;

private:
    struct picture;
    struct sound_file;

    const game_pack& pack_;
    web_sound* sound_;
    headless_listener* listener_;
    std::array<bool, 6> keys_{};
    std::unique_ptr<plain_bitmap> buffer_;
    std::unique_ptr<plain_bitmap> shown_;
    std::array<pack_colour, 256> game_palette_{};
    std::array<pack_colour, 256> scratch_palette_{};
    std::array<pack_colour, 256> screen_palette_{};
    bool own_level_ = false;
    std::map<std::string, std::vector<uint8_t>> level_;
    // Everything loaded, so that a start-up that stops half way leaks nothing.
    std::vector<std::unique_ptr<picture>> pictures_;
    std::vector<std::unique_ptr<sound_file>> sounds_;
};

}  // namespace sf
