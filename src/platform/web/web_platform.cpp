/*
 * Answers the game's file reads from memory and turns its output into data a page can use. Reads
 * go through file_bytes, which settles the source a name comes from. Palette indices become RGBA
 * through a colour table that set_palette fills, so the palette has to be set before the frame
 * that needs it. Sounds are passed on by file name, and dropped when there is no web_sound.
 */
#include "platform/web/web_platform.h"

#include "formats/wav_file.h"
#include "game/loaded_files.h"

namespace sf {

web_platform::web_platform(const game_pack& pack, web_sound* sound) : pack_(pack), sound_(sound) {}

std::optional<std::string_view> web_platform::file_bytes(const std::string& name) const {
    // This comes first, so a file marked unreadable is missing even when the level or the pack has
    // it.
    if (unreadable_.count(name) != 0) return std::nullopt;
    auto own = level_.find(name);
    if (own != level_.end())
        return std::string_view(reinterpret_cast<const char*>(own->second.data()), own->second.size());
    const pack_entry* entry = pack_.find(name, pack_kind::file);
    if (entry == nullptr) return std::nullopt;
    return entry->payload;
}

std::optional<std::vector<uint8_t>> web_platform::read_file(const std::string& name, size_t max_bytes) {
    const std::optional<std::string_view> bytes = file_bytes(name);
    // A file of exactly max_bytes still passes. A later successful read leaves last_refused_ as it
    // was.
    if (!bytes || bytes->size() > max_bytes) {
        last_refused_ = name;
        return std::nullopt;
    }
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

std::vector<std::string> web_platform::level_warnings() const {
    std::vector<std::string> warnings;
    // The pattern table is the first bytes of back_set.dat; past its end the game reads 255.
    auto back_set = level_.find("back_set.dat");
    if (back_set != level_.end() && back_set->second.size() < static_cast<size_t>(pattern_table_bytes))
        warnings.push_back("back_set.dat is short: it holds " + std::to_string(back_set->second.size()) +
                           " bytes of the " + std::to_string(pattern_table_bytes) + " of its " +
                           std::to_string(pattern_count) + " row patterns, and the game reads the rest as 255");
    return warnings;
}

void web_platform::set_palette(const colour_palette& p) {
    palette_ = p;
    // Converted once here rather than for each pixel. A frame already in rgba_ keeps its old
    // colours until the next show_frame.
    colours_ = full_colours(p);
}

void web_platform::add_sample(sample s, const decoded_sample& decoded) {
    if (sound_ != nullptr)
        sound_->add_sample(sample_file(s), decoded.frequency, decoded.channels, signed_16_frames(decoded));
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
        // An 8-bit index cannot leave the 256 entries. Pixel 2, for example, fills bytes 8 to 11,
        // the last being full opacity.
        const rgb& c = colours_[from[i]];
        rgba_[4 * i] = c.r;
        rgba_[4 * i + 1] = c.g;
        rgba_[4 * i + 2] = c.b;
        rgba_[4 * i + 3] = 255;
    }
}

}  // namespace sf
