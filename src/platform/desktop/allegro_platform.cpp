#include "platform/desktop/allegro_platform.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <string>

#include "files/regular_file.h"
#include "game/screen.h"
#include "platform/desktop/allegro_input.h"
#include "platform/desktop/allegro_pace.h"
#include "platform/desktop/allegro_screen.h"
#include "platform/desktop/allegro_settings.h"
#include "platform/desktop/allegro_sound.h"
#include "platform/desktop/system.h"

namespace sf {
namespace {

constexpr const char* window_name = "scrollfire";

// P and Alt+Enter as the keyboard driver's thread sees them: a tap that
// begins and ends between two frames still counts, where the key array
// would miss it. The driver repeats a held key's press; only a press after
// a release counts.
class tapped_key {
public:
    void note(bool pressed, bool counts = true) {
        if (!pressed)
            down_ = false;
        else if (!down_.exchange(true) && counts)
            tapped_ = true;
    }
    bool take() { return tapped_.exchange(false); }

private:
    std::atomic<bool> down_{false};
    std::atomic<bool> tapped_{false};
};

tapped_key pause_key;
tapped_key alt_enter;

void watch_keys(int scancode) {
    constexpr int released = 0x80;
    const bool pressed = (scancode & released) == 0;
    switch (scancode & ~released) {
    case KEY_P: pause_key.note(pressed); break;
    case KEY_ENTER: alt_enter.note(pressed, ::key[KEY_ALT] != 0 || ::key[KEY_ALTGR] != 0); break;
    default: break;
    }
}

}  // namespace

struct allegro_platform::impl {
    // The keys of the settings and the gamepad; Escape also when the game
    // is asked to end another way.
    class keys final : public key_source {
    public:
        keys(impl& m, const desktop_settings& s) : m_(m), input_(s.keys, s.gamepad) {}
        void next_frame() override { input_.read_gamepad(); }
        bool held(key k) override { return input_.held(k) || (k == key::esc && m_.closed()); }
        allegro_input& input() { return input_; }

    private:
        impl& m_;
        allegro_input input_;
    };

    impl(const desktop_settings& s, std::string dir)
        : keyboard(*this, s), full_screen(s.full_screen), chosen_scale(s.scale.value_or(0)), data_dir(std::move(dir)) {
        for (const std::vector<int>& codes : s.keys)
            for (int code : codes) pause_bound |= code == KEY_P;
    }

    bool closed() const { return close_button_pressed() || system_quit_signalled() || screen_lost; }

    keys keyboard;
    allegro_screen screen;
    allegro_pace pace;
    allegro_sound sound;
    colour_palette game_palette{};
    std::optional<bool> full_screen;  // as chosen; unset: the default screen
    int chosen_scale = 0;             // 0: the largest that fits
    std::string data_dir;
    bool pause_bound = false;         // P is one of the player's keys: it then only plays
    bool quiet_library_thread = true;
    bool screen_lost = false;         // neither mode could be had after a switch
    std::string title = window_name;  // the game's name, and what the game plays with
    bool display_open = false;
};

allegro_platform::allegro_platform(const desktop_settings& settings, std::string data_dir)
    : impl_(std::make_unique<impl>(settings, std::move(data_dir))) {}

allegro_platform::~allegro_platform() = default;

key_source& allegro_platform::keyboard() { return impl_->keyboard; }

bool allegro_platform::open_display() {
    if (!system_prepare_display()) return false;
    bool started = false;
    {
        player_settings_check settings;
        started = system_start_library(window_name, impl_->quiet_library_thread);
    }
    if (!started) return false;
    impl_->display_open = true;
    set_window_title(impl_->title.c_str());
    install_keyboard();
    keyboard_lowlevel_callback = watch_keys;
    return true;
}

// Each file from the --data folder when it holds it, else from the working
// folder (the game's own).
std::optional<std::vector<uint8_t>> allegro_platform::read_file(const std::string& name, size_t max_bytes) {
    std::vector<uint8_t> bytes;
    if (!impl_->data_dir.empty()) {
        read_failure why = read_failure::none;
        if (read_regular(impl_->data_dir + "/" + name, max_bytes, bytes, &why)) return bytes;
        // Only a file the folder does not hold is looked for in the game's own.
        if (why != read_failure::missing && why != read_failure::not_regular) return std::nullopt;
    }
    if (read_regular(name, max_bytes, bytes)) return bytes;
    return std::nullopt;
}

bool allegro_platform::set_graphics_mode(std::string& refusal) {
    impl& m = *impl_;
    if (!m.full_screen && m.chosen_scale == 0) return m.screen.open_default();
    int desktop_w = 0;
    int desktop_h = 0;
    if (m.chosen_scale > 0 && get_desktop_resolution(&desktop_w, &desktop_h) == 0) {
        const int most = std::min(desktop_w / screen_w, desktop_h / screen_h);
        if (m.chosen_scale > most) {
            refusal = "scrollfire: scale " + std::to_string(m.chosen_scale) + " does not fit the " +
                      std::to_string(desktop_w) + "x" + std::to_string(desktop_h) + " desktop, which holds " +
                      std::to_string(most) + " at most";
            return false;
        }
    }
    return m.screen.open(screen_mode{!m.full_screen.value_or(true), m.chosen_scale});
}

// The new mode is set in place of the old; when it cannot be had, the old
// one is set again. The game's state is untouched: the next frame is shown
// on whichever screen is open.
void allegro_platform::switch_on_alt_enter() {
    if (!alt_enter.take()) return;
    impl& m = *impl_;
    const screen_mode old_mode{is_windowed_mode() != 0, m.chosen_scale};
    const screen_mode new_mode{!old_mode.windowed, m.chosen_scale};
    if (!m.screen.open(new_mode) && !m.screen.open(old_mode)) {
        std::fprintf(stderr, "scrollfire: cannot set the 320x200 graphics mode\n");
        m.screen_lost = true;
        return;
    }
    m.screen.set_palette(m.game_palette);
}

bool allegro_platform::set_graphics_mode(const screen_mode& mode) { return impl_->screen.open(mode); }

void allegro_platform::set_palette(const colour_palette& p) {
    impl_->game_palette = p;
    impl_->screen.set_palette(p);
}

void allegro_platform::start_timer() {
    impl_->pace.install();
    impl_->keyboard.input().install_gamepad();
}

void allegro_platform::start_sound() { impl_->sound.install(); }

void allegro_platform::add_tune(tune t, const player_tune& rebuilt) { impl_->sound.add_tune(t, rebuilt); }

void allegro_platform::add_sample(sample s, const decoded_sample& decoded) { impl_->sound.add_sample(s, decoded); }

void allegro_platform::play_tune(tune t) { impl_->sound.play_tune(t); }

void allegro_platform::play_sample(sample s, int volume) { impl_->sound.play_sample(s, volume); }

void allegro_platform::wait_frame() { impl_->pace.wait(); }

void allegro_platform::show_frame(const picture& frame) {
    if (impl_->screen_lost) return;
    impl_->screen.show(frame);
    switch_on_alt_enter();
}

bool allegro_platform::window_closed() { return impl_->closed(); }

bool allegro_platform::pause_pressed() { return pause_key.take() && !impl_->pause_bound; }

void allegro_platform::pause_sound(bool paused) { impl_->sound.pause(paused); }

void allegro_platform::name_window(const std::string& note) {
    impl_->title = note.empty() ? std::string(window_name) : std::string(window_name) + " (" + note + ")";
    if (impl_->display_open) set_window_title(impl_->title.c_str());
}

int allegro_platform::scale() const { return impl_->screen.scale(); }

allegro_screen& allegro_platform::screen() { return impl_->screen; }

allegro_pace& allegro_platform::pace() { return impl_->pace; }

void allegro_platform::set_quiet_library_thread(bool quiet) { impl_->quiet_library_thread = quiet; }

}  // namespace sf
