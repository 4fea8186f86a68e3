#include "recording/trace.h"

#include <array>
#include <cctype>
#include <cstdarg>
#include <string_view>

namespace sf {

std::string traced_image_name(const std::string& file) {
    // Each family: the file name prefix, the number of digits after it, the game's name.
    struct family {
        std::string_view prefix;
        size_t digits;
        std::string_view name;
    };
    static constexpr std::array<family, 5> families = {{
        {"ship_", 1, "ship_image"},
        {"bullet_", 1, "bullet_image"},
        {"explode", 1, "explode_image"},
        {"tile", 2, "enemy_image"},
        {"back", 2, "back_image"},
    }};
    for (const family& f : families) {
        if (file.size() != f.prefix.size() + f.digits + 4) continue;
        if (file.compare(0, f.prefix.size(), f.prefix) != 0) continue;
        if (file.compare(file.size() - 4, 4, ".bmp") != 0) continue;
        int number = 0;
        bool digits = true;
        for (size_t i = 0; i < f.digits; ++i) {
            char c = file[f.prefix.size() + i];
            digits &= std::isdigit(static_cast<unsigned char>(c)) != 0;
            number = number * 10 + (c - '0');
        }
        if (digits) return std::string(f.name) + "[" + std::to_string(number) + "]";
    }
    return file;
}

bool trace_writer::put(const char* format, ...) {
    if (out_ == nullptr) return false;
    std::va_list args;
    va_start(args, format);
    const bool written = std::vfprintf(out_, format, args) >= 0;
    va_end(args);
    failed_ |= !written;
    return written;
}

void trace_writer::tune_started(const std::string& file) { put("music %s\n", file.c_str()); }

void trace_writer::sample_started(const std::string& file, int volume) {
    put("sound %s %d\n", file.c_str(), volume);
}

void trace_writer::sprite_drawn(const std::string& file, int x, int y) {
    put("draw %s %d %d\n", traced_image_name(file).c_str(), x, y);
}

void trace_writer::frame_begins(const game& g) { put("frame %d\n", static_cast<int>(g.counter)); }

void trace_writer::background_drawn(const game& g, int offset) {
    if (!put("background %d", offset)) return;
    for (uint8_t p : g.back_data) put(" %d", static_cast<int>(p));
    put("\n");
}

void trace_writer::frame_drawn(const game& g) {
    if (!put("state %d %d %d %d %d %d %d %d %d\n", static_cast<int>(g.posx), static_cast<int>(g.posy),
             static_cast<int>(g.power), static_cast<int>(g.power_counter), static_cast<int>(g.enemies.count()),
             static_cast<int>(g.enemy_shots.count()), static_cast<int>(g.shots.count()),
             static_cast<int>(g.side_shots.count()), static_cast<int>(g.fast_shots.count())))
        return;
    if (flush_each_frame_ && std::fflush(out_) != 0) failed_ = true;
}

void trace_writer::life_lost(const game& g) { put("life %d\n", static_cast<int>(g.your_life)); }

void trace_writer::game_ends(const game&, bool by_lives) { put("end %s\n", by_lives ? "lives" : "escape"); }

}  // namespace sf
