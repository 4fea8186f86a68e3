// A platform that hands every call on to another one. A wrapper (a clock on
// the shown frames, a record of the draws, files from memory) derives from
// it and overrides only what it changes.
#pragma once

#include <cstdio>

#include "platform/platform.h"

namespace sf {

// Passes each call with its arguments unchanged to the platform given at construction and returns
// that platform's answer. The pointers to images, tunes and samples pass through as they are, so
// they belong to the inner platform; a wrapper that makes its own in a load method must override
// the matching destroy method too. A method newly added to platform needs its line here as well,
// or wrappers will not hand it on.
class forwarding_platform : public platform {
public:
    // Only a reference is kept: the inner platform must outlive the wrapper, which never destroys
    // it. Wrappers can be stacked, as each is a platform itself.
    explicit forwarding_platform(platform& inner) : inner_(inner) {}

    bool init() override { return inner_.init(); }
    bool create_buffer() override { return inner_.create_buffer(); }
    image* load_image(const char* file, palette_slot slot) override { return inner_.load_image(file, slot); }
    bool set_graphics_mode() override { return inner_.set_graphics_mode(); }
    std::string graphics_mode_refusal() const override { return inner_.graphics_mode_refusal(); }
    void set_palette() override { inner_.set_palette(); }
    void install_timer() override { inner_.install_timer(); }
    void install_sound() override { inner_.install_sound(); }
    tune* load_tune(const char* file) override { return inner_.load_tune(file); }
    sample* load_sample(const char* file) override { return inner_.load_sample(file); }
    std::FILE* open_data(const char* file) override { return inner_.open_data(file); }

    void destroy_image(image* i) override { inner_.destroy_image(i); }
    void destroy_tune(tune* t) override { inner_.destroy_tune(t); }
    void destroy_sample(sample* s) override { inner_.destroy_sample(s); }
    void destroy_buffer() override { inner_.destroy_buffer(); }

    void clear_frame() override { inner_.clear_frame(); }
    void blit_tile(image* i, int x, int y) override { inner_.blit_tile(i, x, y); }
    void draw_sprite(image* i, int x, int y, int w, int h) override { inner_.draw_sprite(i, x, y, w, h); }
    void play_sample(sample* s, int volume) override { inner_.play_sample(s, volume); }
    void play_tune(tune* t) override { inner_.play_tune(t); }
    bool key_held(key k) override { return inner_.key_held(k); }
    bool close_requested() override { return inner_.close_requested(); }
    bool shows_frames() const override { return inner_.shows_frames(); }
    void wait_retrace() override { inner_.wait_retrace(); }
    void show_frame() override { inner_.show_frame(); }

protected:
    // For an override that does its own work and then still wants the wrapped platform to act.
    platform& inner() { return inner_; }

private:
    platform& inner_;
};

}  // namespace sf
