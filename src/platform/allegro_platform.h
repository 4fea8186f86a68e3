// The real platform: Allegro with a window or the full screen, the keyboard,
// a 70 Hz pace, and sound through the machine's sound device.
#pragma once

#include <memory>

#include "platform/allegro_pace.h"
#include "platform/allegro_screen.h"
#include "platform/desktop_settings.h"
#include "platform/platform.h"

namespace sf {

class allegro_platform final : public platform {
public:
    // The keys and gamepad as the settings file chose.
    explicit allegro_platform(const desktop_settings& settings = {});
    ~allegro_platform() override;

    bool init() override;
    bool create_buffer() override;
    image* load_image(const char* file, palette_slot slot) override;
    // With neither a screen nor a scale chosen, the default screen; else
    // the chosen one, a scale the desktop cannot hold refused.
    bool set_graphics_mode() override;
    std::string graphics_mode_refusal() const override;
    // One try at the given mode (again later for a switch); false: no screen is open.
    bool set_graphics_mode(const screen_mode& mode);
    void set_palette() override;
    void install_timer() override;
    void install_sound() override;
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
    bool key_held(key k) override;
    bool close_requested() override;
    void wait_retrace() override;
    void show_frame() override;

    // The whole number by which each frame is enlarged on the screen.
    int scale() const;
    allegro_screen& screen();
    allegro_pace& pace();
    // The library's input thread sleeps with a timer slack of its own and
    // looks for X events without a round trip (see init); only the
    // benchmark turns that off, to measure it beside the library's ways.
    void set_quiet_library_thread(bool quiet);

private:
    // Alt+Enter switches between the full screen and a window.
    void switch_on_alt_enter();
    struct impl;
    std::unique_ptr<impl> impl_;
};

}  // namespace sf
