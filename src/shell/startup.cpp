#include "shell/startup.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/regular_file.h"

namespace sf {
namespace {

const char* const no_level_data = "Cannot open level data file!";
const char* const no_background_data = "Cannon open backround data!";

// The first limit bytes of file at most (fewer if it is shorter); closes it.
level_bytes read_at_most(std::FILE* file, size_t limit) {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    uint8_t chunk[65536];
    while (bytes->size() < limit) {
        size_t n = std::fread(chunk, 1, std::min(sizeof chunk, limit - bytes->size()), file);
        if (n == 0) break;
        bytes->insert(bytes->end(), chunk, chunk + n);
    }
    std::fclose(file);
    return bytes;
}

// The whole of a level stream's file; nullptr if it is longer than any level
// file could be (a file that is, is refused rather than read without end).
level_bytes read_level_file(std::FILE* file) {
    level_bytes bytes = read_at_most(file, max_level_file_bytes + 1);
    return bytes->size() > max_level_file_bytes ? nullptr : bytes;
}

std::string cannot_open_image(const std::string& file) {
    return "Cannot open image file (" + file.substr(0, file.size() - 4) + ")!";
}

// Loads one image that the game cannot do without; "" or the message.
std::string load_checked(game& g, const game_options& o, image*& into, const std::string& file, palette_slot slot) {
    into = g.plat.load_image(game_file(o, file).c_str(), slot);
    return into == nullptr ? cannot_open_image(file) : std::string();
}

// The pictures, set by set in the order start-up loads them: the first
// three before the graphics mode is set, the last two after the sounds. A
// file name is the stem and the picture's number, in two digits for the
// tiles ("tile03.bmp"). Shutdown walks the same table.
struct picture_set {
    const char* stem;
    int digits;
    std::span<image*> (*images)(loaded_resources&);
    palette_slot slot;  // only the ships bring the game's palette
};
constexpr picture_set pictures[] = {
    {"ship_", 1, [](loaded_resources& r) { return std::span<image*>(r.ship_image); }, palette_slot::game},
    {"bullet_", 1, [](loaded_resources& r) { return std::span<image*>(r.bullet_image); }, palette_slot::scratch},
    {"explode", 1, [](loaded_resources& r) { return std::span<image*>(r.explode_image); }, palette_slot::scratch},
    {"tile", 2, [](loaded_resources& r) { return std::span<image*>(r.enemy_image); }, palette_slot::scratch},
    {"back", 2, [](loaded_resources& r) { return std::span<image*>(r.back_image); }, palette_slot::scratch},
};
constexpr size_t loaded_before_graphics_mode = 3;

std::string picture_file(const picture_set& set, size_t i) {
    std::string number = std::to_string(i);
    if (set.digits == 2 && number.size() < 2) number = "0" + number;
    return set.stem + number + ".bmp";
}

// Loads every picture of sets [first, last); "" or the message of the first missing one.
std::string load_pictures(game& g, const game_options& o, size_t first, size_t last) {
    for (size_t s = first; s < last; ++s) {
        std::span<image*> images = pictures[s].images(g);
        for (size_t i = 0; i < images.size(); ++i) {
            std::string error = load_checked(g, o, images[i], picture_file(pictures[s], i), pictures[s].slot);
            if (!error.empty()) return error;
        }
    }
    return std::string();
}

}  // namespace

std::string start_up(game& g, const game_options& o) {
    platform& p = g.plat;
    // The object tables and the pattern table live in g from its creation.
    if (!p.init()) return "scrollfire: cannot open the display; DISPLAY is not set or names no X server that answers";
    if (!p.create_buffer()) return "scrollfire: out of memory";

    std::string error = load_pictures(g, o, 0, loaded_before_graphics_mode);
    if (!error.empty()) return error;

    if (!p.set_graphics_mode()) {
        std::string refusal = p.graphics_mode_refusal();
        return refusal.empty() ? "scrollfire: cannot set the 320x200 graphics mode" : refusal;
    }
    p.set_palette();
    p.install_timer();
    p.install_sound();

    g.swintro_mid = p.load_tune(game_file(o, "swintro.mid").c_str());
    g.reckday_mid = p.load_tune(game_file(o, "reckday.mid").c_str());
    p.play_tune(g.swintro_mid);

    g.blast1_wav = p.load_sample(game_file(o, "blast1.wav").c_str());
    g.blast0_wav = p.load_sample(game_file(o, "blast0.wav").c_str());
    g.blast2_wav = p.load_sample(game_file(o, "blast2.wav").c_str());
    g.hit0_wav = p.load_sample(game_file(o, "hit0.wav").c_str());
    g.explode_wav = p.load_sample(game_file(o, "explode.wav").c_str());
    g.moan1_wav = p.load_sample(game_file(o, "moan1.wav").c_str());

    // A missing tile would leave nothing to draw, so these are checked too.
    error = load_pictures(g, o, loaded_before_graphics_mode, std::size(pictures));
    if (!error.empty()) return error;

    // Byte 20 * p + c of the file is column c of pattern p; a short file reads as 255.
    std::FILE* patterns = p.open_data(game_file(o, "back_set.dat").c_str());
    if (patterns == nullptr) return no_level_data;
    {
        level_stream reader(read_at_most(patterns, sizeof g.pattern_table));
        for (auto& pattern : g.pattern_table)
            for (uint8_t& tile : pattern) tile = reader.read();
    }

    std::FILE* level = p.open_data(game_file(o, "data.dat").c_str());
    if (level == nullptr) return no_level_data;
    g.level_data = read_level_file(level);
    if (g.level_data == nullptr) return no_level_data;
    g.level_file = level_stream(g.level_data);

    std::FILE* rows = p.open_data(game_file(o, "back.dat").c_str());
    if (rows == nullptr) return no_background_data;
    g.background_data = read_level_file(rows);
    if (g.background_data == nullptr) return no_background_data;
    g.background_file = level_stream(g.background_data);

    // The first byte is ignored; the next fourteen fill the rows bottom first.
    g.background_file.read();
    for (int slot = 13; slot >= 0; --slot) g.back_data[static_cast<size_t>(slot)] = g.background_file.read();
    return std::string();
}

void shut_down(game& g) {
    platform& p = g.plat;
    g.level_file.close();
    g.background_file.close();
    g.level_data.reset();
    g.background_data.reset();

    p.destroy_buffer();
    for (const picture_set& set : pictures)
        for (image*& i : set.images(g)) p.destroy_image(std::exchange(i, nullptr));

    g.shots = {};
    g.side_shots = {};
    g.fast_shots = {};
    g.enemies = {};
    g.enemy_shots = {};

    p.destroy_tune(std::exchange(g.swintro_mid, nullptr));
    p.destroy_tune(std::exchange(g.reckday_mid, nullptr));
    for (sample** s : {&g.blast1_wav, &g.blast0_wav, &g.blast2_wav, &g.hit0_wav, &g.explode_wav, &g.moan1_wav})
        p.destroy_sample(std::exchange(*s, nullptr));
}

}  // namespace sf
