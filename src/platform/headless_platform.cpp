/*
 * Carries out the platform's calls on Allegro bitmaps in memory. Drawing goes to the buffer,
 * show_frame copies that to the shown bitmap, and sounds, tunes and sprites are passed to the
 * listener, if there is one, by file name. Loaded resources belong to the platform; callers hold
 * plain pointers to them until the matching destroy call or the destructor. init comes before any
 * load or bitmap, and create_buffer must have succeeded before anything is drawn or read back.
 */
#include "platform/headless_platform.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/allegro_resources.h"
#include "platform/memory_blit.h"
#include "platform/regular_file.h"

namespace sf {
namespace {

// Allegro is started once per process and left to its own exit handler.
// SYSTEM_NONE has no mutexes, so the timer and MIDI playback are never used.
void start_allegro_once() {
    // A local static is initialised on the first call only, so later platforms pass straight
    // through; the bool just gives it a value.
    static const bool started = [] {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(8);
        // Without conversion a loaded picture keeps the depth of its file, so a check for 8 bits
        // sees the real one.
        set_color_conversion(COLORCONV_NONE);
        return true;
    }();
    (void)started;
}

}  // namespace

struct headless_platform::impl {
    BITMAP* buffer = nullptr;
    BITMAP* shown = nullptr;  // the copy of the last frame, as the display would show it
    PALETTE game_palette{};
    PALETTE scratch_palette{};
    PALETTE screen_palette{};
    // Everything loaded, so that a start-up that stops half way leaks nothing.
    std::vector<std::unique_ptr<image>> images;
    // Each handle has its own allocation, so pointers given out stay valid when a vector grows.
    std::vector<std::unique_ptr<sample>> samples;
    std::vector<std::unique_ptr<tune>> tunes;
};

headless_platform::headless_platform(std::string dir, headless_listener* listener)
    : dir_(std::move(dir)), listener_(listener), impl_(std::make_unique<impl>()) {}

// Releases what is still owned: entries emptied by an earlier destroy call are null and skipped,
// so nothing is freed twice.
headless_platform::~headless_platform() {
    destroy_buffer();
    if (impl_->shown != nullptr) destroy_bitmap(impl_->shown);
    for (auto& i : impl_->images) if (i) destroy_bitmap(i->bitmap);
    for (auto& s : impl_->samples) if (s) ::destroy_sample(s->data);
    for (auto& t : impl_->tunes) if (t) ::destroy_midi(t->data);
}

std::string headless_platform::path(const char* file) const { return dir_ + "/" + file; }

bool headless_platform::init() {
    start_allegro_once();
    return true;
}

bool headless_platform::create_buffer() {
    impl_->buffer = create_bitmap_ex(8, 320, 200);
    if (impl_->buffer != nullptr) ::clear_bitmap(impl_->buffer);
    return impl_->buffer != nullptr;
}

image* headless_platform::load_image(const char* file, palette_slot slot) {
    // The last picture loaded into the game slot decides what set_palette puts up; the others
    // write to scratch_palette and leave it alone.
    RGB* pal = slot == palette_slot::game ? impl_->game_palette : impl_->scratch_palette;
    const std::string where = path(file);
    BITMAP* bmp = load_checked_bitmap(where.c_str(), pal);
    if (bmp == nullptr) return nullptr;
    impl_->images.push_back(std::make_unique<image>(image{bmp, file}));
    return impl_->images.back().get();
}

bool headless_platform::set_graphics_mode() {
    if (impl_->shown == nullptr) impl_->shown = create_bitmap_ex(8, 320, 200);
    return impl_->shown != nullptr;
}

void headless_platform::set_palette() {
    for (int i = 0; i < 256; ++i) impl_->screen_palette[i] = impl_->game_palette[i];
}

tune* headless_platform::load_tune(const char* file) {
    const std::string where = path(file);
    MIDI* m = load_checked_midi(where.c_str());
    if (m == nullptr) return nullptr;
    impl_->tunes.push_back(std::make_unique<tune>(tune{m, file}));
    return impl_->tunes.back().get();
}

sample* headless_platform::load_sample(const char* file) {
    const std::string where = path(file);
    SAMPLE* s = load_checked_sample(where.c_str());
    if (s == nullptr) return nullptr;
    impl_->samples.push_back(std::make_unique<sample>(sample{s, file}));
    return impl_->samples.back().get();
}

std::FILE* headless_platform::open_data(const char* file) { return fopen_regular(path(file).c_str()); }

// Finds the handle by address, frees its Allegro data while the handle still exists, then empties
// the slot without erasing it: of three images with the second destroyed, three entries remain,
// the middle one null. A null or unowned pointer changes nothing.
template <class handle, class release>
static void forget(std::vector<std::unique_ptr<handle>>& owned, handle* h, release free_it) {
    if (h == nullptr) return;
    for (auto& p : owned) {
        if (p.get() == h) {
            free_it(h);
            p.reset();
            return;
        }
    }
}

void headless_platform::destroy_image(image* i) {
    forget(impl_->images, i, [](image* x) { destroy_bitmap(x->bitmap); });
}
void headless_platform::destroy_tune(tune* t) {
    forget(impl_->tunes, t, [](tune* x) { ::destroy_midi(x->data); });
}
void headless_platform::destroy_sample(sample* s) {
    forget(impl_->samples, s, [](sample* x) { ::destroy_sample(x->data); });
}
void headless_platform::destroy_buffer() {
    if (impl_->buffer != nullptr) destroy_bitmap(impl_->buffer);
    impl_->buffer = nullptr;
}

void headless_platform::clear_frame() { clear_whole(impl_->buffer); }

void headless_platform::blit_tile(image* i, int x, int y) {
    if (i != nullptr) copy_block(i->bitmap, impl_->buffer, x, y, 16, 16);
}

void headless_platform::draw_sprite(image* i, int x, int y, int w, int h) {
    if (i == nullptr) return;
    copy_masked(i->bitmap, impl_->buffer, x, y, w, h);
    // Reported even when clipping leaves none of the sprite in the frame.
    if (listener_ != nullptr) listener_->sprite_drawn(i->file, x, y);
}

void headless_platform::show_frame() {
    // Counted even when a bitmap is absent and nothing is copied.
    ++frames_shown_;
    if (impl_->buffer != nullptr && impl_->shown != nullptr) copy_whole(impl_->buffer, impl_->shown);
}

void headless_platform::play_sample(sample* s, int volume) {
    if (s != nullptr && listener_ != nullptr) listener_->sample_started(s->file, volume);
}

void headless_platform::play_tune(tune* t) {
    if (t != nullptr && listener_ != nullptr) listener_->tune_started(t->file);
}

// Reads the buffer, not the shown bitmap, so drawing since the last show_frame is included. The
// pixel at x 5, y 2 lands at 2 * 320 + 5 = 645.
std::vector<uint8_t> headless_platform::frame_pixels() const {
    std::vector<uint8_t> pixels(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) pixels[static_cast<size_t>(y * 320 + x)] = impl_->buffer->line[y][x];
    return pixels;
}

std::array<rgb, 256> headless_platform::screen_palette() const {
    std::array<rgb, 256> out{};
    for (size_t i = 0; i < 256; ++i) {
        const RGB& c = impl_->screen_palette[i];
        // Allegro's channels run 0..63: 32 becomes 32 * 255 / 63 = 129.
        out[i] = {full_channel(c.r), full_channel(c.g), full_channel(c.b)};
    }
    return out;
}

}  // namespace sf
