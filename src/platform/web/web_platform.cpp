#include "platform/web/web_platform.h"


namespace sf {

web_platform::web_platform(const game_pack& pack, web_sound* sound) : pack_(pack), sound_(sound) {}

std::optional<std::vector<uint8_t>> web_platform::read_file(const std::string& name, size_t max_bytes) {
    auto own = level_.find(name);
    if (own != level_.end()) {
        if (own->second.size() > max_bytes) return std::nullopt;
        return own->second;
    }
    const pack_entry* entry = pack_.find(name, pack_kind::file);
    if (entry == nullptr || entry->payload.size() > max_bytes) return std::nullopt;
    return std::vector<uint8_t>(entry->payload.begin(), entry->payload.end());
}

void web_platform::set_palette(const colour_palette& p) {
    palette_ = p;
    colours_ = full_colours(p);
}

void web_platform::play_tune(tune t) {
    if (sound_ != nullptr) sound_->play_tune(tune_file(t));
}

void web_platform::play_sample(sample s, int volume) {
    if (sound_ != nullptr) sound_->play_sample(sample_file(s), volume);
}

void web_platform::show_frame(const picture& frame) {
    const size_t pixels = static_cast<size_t>(screen_w) * screen_h;
    rgba_.resize(4 * pixels);
    const uint8_t* from = frame.pixels();
    for (size_t i = 0; i < pixels; ++i) {
        const rgb& c = colours_[from[i]];
        rgba_[4 * i] = c.r;
        rgba_[4 * i + 1] = c.g;
        rgba_[4 * i + 2] = c.b;
        rgba_[4 * i + 3] = 255;
    }
}

}  // namespace sf
