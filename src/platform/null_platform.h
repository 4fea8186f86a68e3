// A platform that draws, plays and waits for nothing: for running copies of
// the play state, as the autopilot's look-ahead does. Its keys are set by
// hand; what it hands out for a picture, sample or tune is a token the game
// never looks inside. Start-up is meant for another platform: a game here
// takes its resources from a game that has been through start-up. Other
// quiet platforms derive from it and override what they listen to.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/platform.h"

namespace sf {

class null_platform : public platform {
public:
    void hold_keys(key_set held) { held_ = held; }

    bool init() override { return true; }
    bool create_buffer() override { return true; }
    image* load_image(const char*, palette_slot) override { return nullptr; }
    bool set_graphics_mode() override { return true; }
    void set_palette() override {}
    void install_timer() override {}
    void install_sound() override {}
    tune* load_tune(const char*) override { return nullptr; }
    sample* load_sample(const char*) override { return nullptr; }
    std::FILE* open_data(const char*) override { return nullptr; }

    void destroy_image(image*) override {}
    void destroy_tune(tune*) override {}
    void destroy_sample(sample*) override {}
    void destroy_buffer() override {}

    void clear_frame() override {}
    void blit_tile(image*, int, int) override {}
    void draw_sprite(image*, int, int, int, int) override {}
    void play_sample(sample*, int) override {}
    void play_tune(tune*) override {}
    bool key_held(key k) override { return holds(held_, k); }
    bool shows_frames() const override { return false; }
    void wait_retrace() override {}
    void show_frame() override {}

private:
    key_set held_ = 0;
};

}  // namespace sf
