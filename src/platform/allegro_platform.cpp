#include "platform/allegro_platform.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/allegro_resources.h"
#include "platform/memory_blit.h"

namespace sf {
namespace {

// Advanced 70 times a second by Allegro's timer thread. Allegro's own
// vsync() under X11 waits for no real retrace and runs at about 36 frames/s,
// so the frame is paced on this counter instead.
volatile int retrace_ticks = 0;
void count_retrace() { retrace_ticks = retrace_ticks + 1; }
END_OF_FUNCTION(count_retrace)

volatile int close_pressed = 0;
void note_close_button() { close_pressed = 1; }
END_OF_FUNCTION(note_close_button)

// ALSA reports a machine without a sound card on stderr, line after line;
// the game then simply plays on silently, so those lines are dropped.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// Allegro's MIDI player starts every channel at a pan of its own, spread
// from 24 to 104 by channel number, so a tune that sets no pan sounds
// mostly on one side. A pan of 64 (the centre, as in General MIDI) for all
// sixteen channels at the very start of the first track starts every tune
// centred, at each repeat too; a pan set by the tune itself comes after it.
void start_channels_centred(MIDI* m) {
    for (auto& track : m->track) {
        if (track.data == nullptr) continue;
        std::vector<unsigned char> data;
        for (unsigned char channel = 0; channel < 16; ++channel)
            data.insert(data.end(), {0x00, static_cast<unsigned char>(0xB0 | channel), 10, 64});
        data.insert(data.end(), track.data, track.data + track.len);
        // The MIDI's own memory, released by destroy_midi with free().
        auto* copy = static_cast<unsigned char*>(std::malloc(data.size()));
        if (copy == nullptr) return;
        std::memcpy(copy, data.data(), data.size());
        std::free(track.data);
        track.data = copy;
        track.len = static_cast<int>(data.size());
        return;
    }
}

// Whether the player's allegro.cfg names a windowed driver as the card
// that GFX_AUTODETECT tries first.
bool configured_card_is_windowed() {
    int id = get_config_id("graphics", "gfx_card", GFX_AUTODETECT);
    if (id == GFX_AUTODETECT) return false;
    _DRIVER_INFO* list = system_driver->gfx_drivers != nullptr ? system_driver->gfx_drivers() : _gfx_driver_list;
    for (; list != nullptr && list->driver != nullptr; ++list)
        if (list->id == id) return static_cast<GFX_DRIVER*>(list->driver)->windowed != 0;
    return false;
}

int darkest_colour(const PALETTE pal) {
    int darkest = 0;
    for (int i = 1; i < PAL_SIZE; ++i)
        if (pal[i].r + pal[i].g + pal[i].b < pal[darkest].r + pal[darkest].g + pal[darkest].b) darkest = i;
    return darkest;
}

}  // namespace

struct allegro_platform::impl {
    BITMAP* buffer = nullptr;
    // Where the frame goes on the screen: a whole-number scale, centred.
    int scale = 1;
    int left = 0;
    int top = 0;
    PALETTE game_palette{};
    PALETTE scratch_palette{};
    int last_tick = 0;
    bool timer_running = false;
};

allegro_platform::allegro_platform() : impl_(std::make_unique<impl>()) {}

allegro_platform::~allegro_platform() {
    if (impl_->timer_running) remove_int(count_retrace);
}

bool allegro_platform::init() {
    // Without a display Allegro starts no system driver, and install_keyboard
    // would then crash; so the result is checked here.
    if (allegro_init() != 0 || system_driver == nullptr) return false;
    install_keyboard();
    return true;
}

bool allegro_platform::create_buffer() {
    impl_->buffer = create_bitmap(320, 200);
    return impl_->buffer != nullptr;
}

image* allegro_platform::load_image(const char* file, palette_slot slot) {
    RGB* pal = slot == palette_slot::game ? impl_->game_palette : impl_->scratch_palette;
    BITMAP* bmp = load_checked_bitmap(file, pal);
    return bmp == nullptr ? nullptr : new image{bmp, file};
}

// The game asks for a 320x200 screen. Under X11 with no video-mode switch
// (flat panels, Xvfb) a 320x200 full screen is a desktop-sized black window
// with the picture unscaled in its middle, and a 320x200 window cannot be
// resized: a postage stamp either way. So the full screen is opened at the
// desktop's own size, a window at 960x600, and each frame is drawn there at
// the largest whole scale that fits, centred on black. The size is chosen
// before the first mode is set: a window shown and then set again at
// another size can lose its keys or its window manager.
bool allegro_platform::set_graphics_mode() {
    // Set first: the window may be shown, and closed, while the mode is set again.
    set_close_button_callback(note_close_button);
    int desktop_w = 0;
    int desktop_h = 0;
    bool open = false;
    if (configured_card_is_windowed()) {
        open = set_gfx_mode(GFX_AUTODETECT, 3 * 320, 3 * 200, 0, 0) == 0;
    } else if (get_desktop_resolution(&desktop_w, &desktop_h) == 0 && desktop_w >= 2 * 320 &&
               desktop_h >= 2 * 200) {
        open = set_gfx_mode(GFX_AUTODETECT, desktop_w, desktop_h, 0, 0) == 0;
    }
    if (!open && set_gfx_mode(GFX_AUTODETECT, 320, 200, 0, 0) != 0) return false;
    // No full screen could be had: a window at three times the size.
    if (is_windowed_mode() && (SCREEN_W != 3 * 320 || SCREEN_H != 3 * 200) &&
        set_gfx_mode(GFX_AUTODETECT_WINDOWED, 3 * 320, 3 * 200, 0, 0) != 0 &&
        set_gfx_mode(GFX_AUTODETECT, 320, 200, 0, 0) != 0)
        return false;

    impl_->scale = std::max(1, std::min(SCREEN_W / 320, SCREEN_H / 200));
    impl_->left = (SCREEN_W - 320 * impl_->scale) / 2;
    impl_->top = (SCREEN_H - 200 * impl_->scale) / 2;
    return true;
}

// The border around the frame is drawn in the palette's darkest colour
// (Allegro's bestfit_color never answers colour 0, the usual black).
void allegro_platform::set_palette() {
    ::set_palette(impl_->game_palette);
    clear_to_color(screen, darkest_colour(impl_->game_palette));
}

void allegro_platform::install_timer() {
    ::install_timer();
    LOCK_VARIABLE(retrace_ticks);
    LOCK_FUNCTION(count_retrace);
    impl_->timer_running = install_int_ex(count_retrace, BPS_TO_TIMER(70)) == 0;
    impl_->last_tick = retrace_ticks;
}

void allegro_platform::install_sound() {
    snd_lib_error_set_handler(ignore_alsa_error);
    ::install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
    set_volume(255, 255);
}

tune* allegro_platform::load_tune(const char* file) {
    MIDI* m = load_checked_midi(file);
    if (m == nullptr) return nullptr;
    start_channels_centred(m);
    return new tune{m, file};
}

sample* allegro_platform::load_sample(const char* file) {
    SAMPLE* s = load_checked_sample(file);
    return s == nullptr ? nullptr : new sample{s, file};
}

std::FILE* allegro_platform::open_data(const char* file) { return std::fopen(file, "rb"); }

void allegro_platform::destroy_image(image* i) {
    if (i == nullptr) return;
    destroy_bitmap(i->bitmap);
    delete i;
}

void allegro_platform::destroy_tune(tune* t) {
    if (t == nullptr) return;
    destroy_midi(t->data);
    delete t;
}

void allegro_platform::destroy_sample(sample* s) {
    if (s == nullptr) return;
    ::destroy_sample(s->data);
    delete s;
}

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

// Every sound starts at the centre (pan 128), at the sample's own pitch, once.
void allegro_platform::play_sample(sample* s, int volume) {
    if (s != nullptr) ::play_sample(s->data, volume, 128, 1000, 0);
}

void allegro_platform::play_tune(tune* t) {
    if (t != nullptr) play_midi(t->data, TRUE);
}

bool allegro_platform::key_held(key k) {
    static constexpr int scancodes[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_SPACE, KEY_ESC};
    return ::key[scancodes[static_cast<int>(k)]] != 0;
}

bool allegro_platform::close_requested() { return close_pressed != 0; }

void allegro_platform::wait_retrace() {
    if (!impl_->timer_running) {
        vsync();
        return;
    }
    while (retrace_ticks == impl_->last_tick) rest(1);
    impl_->last_tick = retrace_ticks;
}

int allegro_platform::scale() const { return impl_->scale; }

void allegro_platform::show_frame() {
    const impl& m = *impl_;
    if (m.scale == 1) {
        blit(m.buffer, screen, 0, 0, m.left, m.top, 320, 200);
    } else {
        stretch_blit(m.buffer, screen, 0, 0, 320, 200, m.left, m.top, 320 * m.scale, 200 * m.scale);
    }
}

}  // namespace sf
