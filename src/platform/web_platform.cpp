/*
 * Serves the game's pictures, sounds and level files from a pack in memory, and draws into an
 * 8-bit buffer that show_frame copies to a second bitmap for the page to read. What is loaded is
 * kept in lists here, and the game gets the addresses as opaque handles, which are looked up again
 * before each use. Loading a picture changes a palette in waiting; the screen's palette changes
 * when set_palette copies the game's over it. Drawing needs create_buffer first, and showing needs
 * set_graphics_mode as well; without them the calls do nothing.
 */
#include "platform/web_platform.h"

#include <cstdio>

namespace sf {

// The game holds these as its image, sample and tune handles; the other
// platforms' handles are of their own types, so these are cast to and from.
struct web_platform::picture {
    plain_bitmap bitmap;
    std::string file;
};

struct web_platform::sound_file {
    std::string file;
};

namespace {

// Finds the handle by comparing addresses, without reading through h, so null or a pointer not in
// the list gives null, and the callers then do nothing.
template <class handle>
handle* owned(std::vector<std::unique_ptr<handle>>& all, const void* h) {
    for (auto& p : all)
        if (p && p.get() == h) return p.get();
    return nullptr;
}

template <class handle>
void forget(std::vector<std::unique_ptr<handle>>& all, const void* h) {
    // The slot stays in the list, empty, which is why both loops test p before comparing.
    for (auto& p : all)
        if (p && p.get() == h) p.reset();
}

// A read-only stream over bytes that outlive it. The C library refuses a
// stream over no bytes at all, so an empty file is one byte already read.
// A stream in "rb" mode never writes to its bytes.
std::FILE* open_bytes(const void* bytes, size_t size) {
    static char one_byte = 0;
    if (size == 0) {
        std::FILE* f = fmemopen(&one_byte, 1, "rb");
        if (f != nullptr) std::fgetc(f);
        return f;
    }
    return fmemopen(const_cast<void*>(bytes), size, "rb");
}

}  // namespace

web_platform::web_platform(const game_pack& pack, web_sound* sound, headless_listener* listener)
    : pack_(pack), sound_(sound), listener_(listener) {}

web_platform::~web_platform() = default;

void web_platform::use_level(std::map<std::string, std::vector<uint8_t>> files) {
    level_ = std::move(files);
    // A flag of its own, since a level of no files at all is still the player's: open_data must
    // then find nothing rather than turn to the pack.
    own_level_ = true;
}

void web_platform::use_packed_level() {
    level_.clear();
    own_level_ = false;
}

bool web_platform::create_buffer() {
    buffer_ = std::make_unique<plain_bitmap>(frame_w, frame_h);
    return true;
}

bool web_platform::set_graphics_mode() {
    // A second call keeps the last shown frame, whereas create_buffer starts a new buffer each
    // time.
    if (!shown_) shown_ = std::make_unique<plain_bitmap>(frame_w, frame_h);
    return true;
}

image* web_platform::load_image(const char* file, palette_slot slot) {
    const pack_entry* entry = pack_.find(file, pack_kind::picture);
    pack_picture p;
    // Decoding comes before the palette is touched, so a damaged picture leaves the colours as
    // they were.
    if (entry == nullptr || !game_pack::decode_picture(entry->payload, p)) return nullptr;
    // Like the library's loader, only the entries the file holds are set.
    auto& palette = slot == palette_slot::game ? game_palette_ : scratch_palette_;
    for (size_t i = 0; i < palette.size(); ++i)
        if (p.sets[i]) palette[i] = p.palette[i];
    auto pic = std::make_unique<picture>(picture{plain_bitmap(p.w, p.h), file});
    std::copy(p.pixels.begin(), p.pixels.end(), pic->bitmap.pixels());
    pictures_.push_back(std::move(pic));
    // The handle is the address of the heap object, which stays put when the vector grows and
    // moves its pointers.
    return reinterpret_cast<image*>(pictures_.back().get());
}

tune* web_platform::load_tune(const char* file) {
    if (pack_.find(file, pack_kind::tune) == nullptr) return nullptr;
    sounds_.push_back(std::make_unique<sound_file>(sound_file{file}));
    return reinterpret_cast<tune*>(sounds_.back().get());
}

sample* web_platform::load_sample(const char* file) {
    if (pack_.find(file, pack_kind::sample) == nullptr) return nullptr;
    sounds_.push_back(std::make_unique<sound_file>(sound_file{file}));
    return reinterpret_cast<sample*>(sounds_.back().get());
}

std::FILE* web_platform::open_data(const char* file) {
    if (own_level_) {
        auto it = level_.find(file);
        // The stream reads straight from level_, so the level must not be replaced while it is
        // open.
        return it == level_.end() ? nullptr : open_bytes(it->second.data(), it->second.size());
    }
    const pack_entry* entry = pack_.find(file, pack_kind::data);
    return entry == nullptr ? nullptr : open_bytes(entry->payload.data(), entry->payload.size());
}

void web_platform::destroy_image(image* i) { forget(pictures_, i); }
void web_platform::destroy_tune(tune* t) { forget(sounds_, t); }
void web_platform::destroy_sample(sample* s) { forget(sounds_, s); }

void web_platform::clear_frame() {
    if (buffer_) clear_whole(buffer_->view());
}

void web_platform::blit_tile(image* i, int x, int y) {
    picture* p = owned(pictures_, i);
    if (p != nullptr && buffer_) copy_block(p->bitmap.view(), buffer_->view(), x, y, 16, 16);
}

void web_platform::draw_sprite(image* i, int x, int y, int w, int h) {
    picture* p = owned(pictures_, i);
    if (p == nullptr || !buffer_) return;
    copy_masked(p->bitmap.view(), buffer_->view(), x, y, w, h);
    if (listener_ != nullptr) listener_->sprite_drawn(p->file, x, y);
}

void web_platform::show_frame() {
    if (buffer_ && shown_) copy_whole(buffer_->view(), shown_->view());
}

void web_platform::play_sample(sample* s, int volume) {
    sound_file* f = owned(sounds_, s);
    if (f == nullptr) return;
    // The listener hears of the sample even when there is no sound to play it.
    if (listener_ != nullptr) listener_->sample_started(f->file, volume);
    if (sound_ != nullptr) sound_->play_sample(f->file, volume);
}

void web_platform::play_tune(tune* t) {
    sound_file* f = owned(sounds_, t);
    if (f == nullptr) return;
    if (listener_ != nullptr) listener_->tune_started(f->file);
    if (sound_ != nullptr) sound_->play_tune(f->file);
}

std::vector<uint8_t> web_platform::frame_pixels() const {
    // Without a buffer the caller still gets a frame of full size, all index 0.
    if (!buffer_) return std::vector<uint8_t>(frame_w * frame_h, 0);
    return {buffer_->pixels(), buffer_->pixels() + frame_w * frame_h};
}

// Null until set_graphics_mode. The pointer is to the live bitmap, so the next show_frame changes
// what it points to.
const uint8_t* web_platform::shown_pixels() const { return shown_ ? shown_->pixels() : nullptr; }

std::array<rgb, 256> web_platform::screen_palette() const {
    std::array<rgb, 256> out{};
    for (size_t i = 0; i < 256; ++i) {
        const pack_colour& c = screen_palette_[i];
        out[i] = {full_channel(c.r), full_channel(c.g), full_channel(c.b)};
    }
    return out;
}

// Compares the plain sums of the 0..63 channels: (3, 3, 3) with 9 is darker than (10, 0, 0) with
// 10. On a tie the lowest index wins.
rgb web_platform::darkest_colour() const {
    size_t darkest = 0;
    auto sum = [](const pack_colour& c) { return c.r + c.g + c.b; };
    for (size_t i = 1; i < 256; ++i)
        if (sum(screen_palette_[i]) < sum(screen_palette_[darkest])) darkest = i;
    return screen_palette()[darkest];
}

}  // namespace sf
