#include "platform/allegro_platform.h"

#include <allegro.h>
#include <sys/prctl.h>
#include <xalleg.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/allegro_display.h"
#include "platform/allegro_event_poll.h"
#include "platform/allegro_input.h"
#include "platform/allegro_pace.h"
#include "platform/allegro_resources.h"
#include "platform/allegro_screen.h"
#include "platform/allegro_settings.h"
#include "platform/allegro_signals.h"
#include "platform/frame_size.h"
#include "platform/allegro_sound.h"
#include "platform/memory_blit.h"
#include "platform/regular_file.h"
#include "platform/x11_window_icon.h"

// The X11 port's window icon (XPM data) and its name and class; neither is
// in the library's public header.
extern "C" {
extern void* allegro_icon;
void xwin_set_window_name(const char* name, const char* group);
}

namespace sf {
namespace {

// How long a display may take to give its first reply.
constexpr int display_wait_seconds = 5;

#include "scrollfire_icon.xpm"

constexpr const char* window_name = "scrollfire";

// The library's background thread wakes every millisecond to see whether
// ten have passed, when it reads the X events and mixes the sound. Started
// with this timer slack, which a thread takes from the one that starts it,
// it may sleep up to ten at a time: a tenth of the wake-ups, with the same
// work done as often. The timer thread, started later, keeps the usual
// slack, as the frames are paced on it.
constexpr unsigned long library_thread_slack_ns = 9'000'000;

// The slack, for the threads started while it lives.
class thread_slack {
public:
    explicit thread_slack(bool on) : old_(on ? prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0) : -1) {
        if (old_ > 0) prctl(PR_SET_TIMERSLACK, library_thread_slack_ns, 0, 0, 0);
    }
    ~thread_slack() {
        if (old_ > 0) prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(old_), 0, 0, 0);
    }
    thread_slack(const thread_slack&) = delete;
    thread_slack& operator=(const thread_slack&) = delete;

private:
    long old_;
};

}  // namespace

struct allegro_platform::impl {
    explicit impl(const desktop_settings& s)
        : input(s.keys, s.gamepad), full_screen(s.full_screen), chosen_scale(s.scale.value_or(0)) {}
    BITMAP* buffer = nullptr;
    allegro_input input;
    allegro_screen screen;
    allegro_pace pace;
    PALETTE game_palette{};
    PALETTE scratch_palette{};
    std::optional<bool> full_screen;  // as chosen; unset: the default screen
    int chosen_scale = 0;             // 0: the largest that fits
    std::string refusal;
    bool alt_enter_held = false;
    bool quiet_library_thread = true;
    bool screen_lost = false;         // neither mode could be had after a switch
};

allegro_platform::allegro_platform(const desktop_settings& settings) : impl_(std::make_unique<impl>(settings)) {}

allegro_platform::~allegro_platform() = default;

bool allegro_platform::init() {
    install_quit_signals();
    install_lost_display_handler();
    if (!display_answers(display_wait_seconds)) return false;
    // The icon, and the class that desktop entries match, are taken when
    // the library makes its window, in allegro_init.
    allegro_icon = const_cast<char**>(scrollfire_icon);
    xwin_set_window_name(window_name, window_name);
    int started = 0;
    {
        player_settings_check settings;
        thread_slack slack(impl_->quiet_library_thread);
        started = allegro_init();
    }
    // Without a display Allegro starts no system driver, and install_keyboard
    // would then crash; so the result is checked here.
    if (started != 0 || system_driver == nullptr) return false;
    // The library's window is made and not yet shown.
    if (_xwin.display != nullptr && _xwin.wm_window != None) set_net_wm_icon(_xwin.display, _xwin.wm_window);
    if (impl_->quiet_library_thread) poll_x_events_without_round_trip();
    install_quit_signals();
    set_window_title(window_name);
    install_keyboard();
    return true;
}

bool allegro_platform::create_buffer() {
    impl_->buffer = create_bitmap(frame_width, frame_height);
    return impl_->buffer != nullptr;
}

image* allegro_platform::load_image(const char* file, palette_slot slot) {
    RGB* pal = slot == palette_slot::game ? impl_->game_palette : impl_->scratch_palette;
    BITMAP* bmp = load_checked_bitmap(file, pal);
    return bmp == nullptr ? nullptr : new image{bmp, file};
}

bool allegro_platform::set_graphics_mode() {
    impl& m = *impl_;
    if (!m.full_screen && m.chosen_scale == 0) return m.screen.open_default();
    int desktop_w = 0;
    int desktop_h = 0;
    if (m.chosen_scale > 0 && get_desktop_resolution(&desktop_w, &desktop_h) == 0) {
        const int most = std::min(desktop_w / frame_width, desktop_h / frame_height);
        if (m.chosen_scale > most) {
            m.refusal = "scrollfire: scale " + std::to_string(m.chosen_scale) + " does not fit the " +
                        std::to_string(desktop_w) + "x" + std::to_string(desktop_h) + " desktop, which holds " +
                        std::to_string(most) + " at most";
            return false;
        }
    }
    return m.screen.open(screen_mode{!m.full_screen.value_or(true), m.chosen_scale});
}

std::string allegro_platform::graphics_mode_refusal() const { return impl_->refusal; }

// The new mode is set in place of the old; when it cannot be had, the old
// one is set again. The game's state is untouched: the next frame is drawn
// into whichever screen is open.
void allegro_platform::switch_on_alt_enter() {
    impl& m = *impl_;
    const bool pressed = ::key[KEY_ENTER] != 0 && (::key[KEY_ALT] != 0 || ::key[KEY_ALTGR] != 0);
    const bool switch_now = pressed && !m.alt_enter_held;
    m.alt_enter_held = pressed;
    if (!switch_now) return;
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

void allegro_platform::set_palette() { impl_->screen.set_palette(impl_->game_palette); }

void allegro_platform::install_timer() {
    impl_->pace.install();
    impl_->input.install_gamepad();
}

void allegro_platform::install_sound() { allegro_install_sound(); }

tune* allegro_platform::load_tune(const char* file) { return allegro_load_tune(file); }

sample* allegro_platform::load_sample(const char* file) { return allegro_load_sample(file); }

std::FILE* allegro_platform::open_data(const char* file) { return fopen_regular(file); }

void allegro_platform::destroy_image(image* i) {
    if (i == nullptr) return;
    destroy_bitmap(i->bitmap);
    delete i;
}

void allegro_platform::destroy_tune(tune* t) { allegro_destroy_tune(t); }

void allegro_platform::destroy_sample(sample* s) { allegro_destroy_sample(s); }

void allegro_platform::destroy_buffer() {
    if (impl_->buffer != nullptr) destroy_bitmap(impl_->buffer);
    impl_->buffer = nullptr;
}

void allegro_platform::clear_frame() { clear_whole(impl_->buffer); }

void allegro_platform::blit_tile(image* i, int x, int y) {
    if (i != nullptr) copy_block(i->bitmap, impl_->buffer, x, y, 16, 16);
}

void allegro_platform::draw_sprite(image* i, int x, int y, int w, int h) {
    if (i != nullptr) copy_masked(i->bitmap, impl_->buffer, x, y, w, h);
}

void allegro_platform::play_sample(sample* s, int volume) { allegro_play_sample(s, volume); }

void allegro_platform::play_tune(tune* t) { allegro_play_tune(t); }

bool allegro_platform::key_held(key k) { return impl_->input.held(k); }

bool allegro_platform::close_requested() {
    return close_button_pressed() || quit_signalled() || impl_->screen_lost;
}

void allegro_platform::wait_retrace() {
    impl_->pace.wait();
    impl_->input.read_gamepad();
}

void allegro_platform::show_frame() {
    if (impl_->screen_lost) return;
    impl_->screen.show(impl_->buffer);
    switch_on_alt_enter();
}

int allegro_platform::scale() const { return impl_->screen.scale(); }

allegro_screen& allegro_platform::screen() { return impl_->screen; }

allegro_pace& allegro_platform::pace() { return impl_->pace; }

void allegro_platform::set_quiet_library_thread(bool quiet) { impl_->quiet_library_thread = quiet; }

}  // namespace sf
