// The desktop platform: Allegro with a window or the full screen, the
// keyboard and the first gamepad, a 70 Hz pace, and sound through the
// machine's sound device, the tunes through the library's MIDI player.
#pragma once

#include <memory>
#include <string>

#include "game/keys.h"
#include "platform/desktop/allegro_pace.h"
#include "platform/desktop/allegro_screen.h"
#include "platform/desktop/desktop_settings.h"
#include "platform/platform.h"

namespace sf {

class allegro_platform final : public platform {
public:
    // The screen, keys and gamepad as the settings chose; the game's files
    // are looked for in data_dir first (if given), then in the working folder.
    explicit allegro_platform(const desktop_settings& settings = {}, std::string data_dir = {});
    ~allegro_platform() override;

    // The keyboard and the gamepad, read as the frame asks. Escape is also
    // held once the window is closed, a signal asked the game to end, or
    // the screen was lost.
    key_source& keyboard();

    bool open_display() override;
    std::optional<std::vector<uint8_t>> read_file(const std::string& name, size_t max_bytes) override;
    // With neither a screen nor a scale chosen, the default screen; else
    // the chosen one, a scale the desktop cannot hold refused.
    bool set_graphics_mode(std::string& refusal) override;
    void set_palette(const colour_palette& p) override;
    void start_timer() override;
    void start_sound() override;
    void add_tune(tune t, const player_tune& rebuilt) override;
    void add_sample(sample s, const decoded_sample& decoded) override;
    void play_tune(tune t) override;
    void play_sample(sample s, int volume) override;
    void wait_frame() override;
    void show_frame(const picture& frame) override;
    bool window_closed() override;
    bool pause_pressed() override;
    void pause_sound(bool paused) override;
    void name_window(const std::string& note) override;

    // One try at the given mode (again later for a switch); false: no screen is open.
    bool set_graphics_mode(const screen_mode& mode);
    // The whole number by which each frame is enlarged on the screen.
    int scale() const;
    allegro_screen& screen();
    allegro_pace& pace();
    // The library's input thread sleeps with a timer slack of its own and
    // looks for X events without a round trip; only the benchmark turns
    // that off, to measure it beside the library's ways.
    void set_quiet_library_thread(bool quiet);

private:
    // Alt+Enter switches between the full screen and a window.
    void switch_on_alt_enter();
    struct impl;
    std::unique_ptr<impl> impl_;
};

}  // namespace sf
