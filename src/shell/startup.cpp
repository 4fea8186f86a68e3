#include "shell/startup.h"

#include <cstdio>
#include <utility>

#include "formats/bmp_file.h"
#include "formats/player_tune.h"
#include "formats/wav_file.h"
#include "level/level_decoder.h"

namespace sf {
namespace {

// The three rows of pictures start-up loads before it sets the graphics
// mode (the ships, the shots and the explosions); the rest come after the
// sounds.
constexpr int picture_rows_before_graphics_mode = 3;

std::string missing_message(const game_file_row& row, const std::string& name) {
    if (row.kind != file_kind::picture) return row.missing;
    char text[128];
    std::snprintf(text, sizeof text, row.missing, name.substr(0, name.size() - 4).c_str());
    return text;
}

// A picture's palette goes where the table says; like the library's loader,
// only the entries the file holds are written.
void take_palette(loaded_files& f, const game_file_row& row, const decoded_picture& p) {
    if (row.palette != palette_slot::game) return;
    for (size_t i = 0; i < f.game_palette.size(); ++i)
        if (p.sets[i]) f.game_palette[i] = {p.palette[i].r, p.palette[i].g, p.palette[i].b};
}

// Loads the pictures of the picture rows [first, last) of the table, in
// order; "" or the message of the first one missing.
std::string load_pictures(loaded_files& f, platform& p, int first, int last) {
    int row_number = 0;
    for (const game_file_row& row : game_files) {
        if (row.kind != file_kind::picture) continue;
        const int r = row_number++;
        if (r < first || r >= last) continue;
        for (int i = 0; i < row.count; ++i) {
            const std::string name = file_name(row, i);
            const std::optional<std::vector<uint8_t>> bytes = p.read_file(name, row.max_bytes);
            std::optional<decoded_picture> decoded;
            if (bytes) decoded = decode_bmp(bytes->data(), bytes->size());
            if (!decoded) return missing_message(row, name);
            take_palette(f, row, *decoded);
            picture& into = f.pictures[static_cast<size_t>(first_of(row) + i)];
            into = picture(decoded->w, decoded->h);
            std::copy(decoded->pixels.begin(), decoded->pixels.end(), into.pixels());
        }
    }
    return std::string();
}

// The tunes, then the samples: each that can be read is handed to the
// platform; one that cannot is simply not played.
void load_sounds(loaded_files& f, platform& p, file_kind kind) {
    for (const game_file_row& row : game_files) {
        if (row.kind != kind) continue;
        const int n = first_of(row);
        const std::optional<std::vector<uint8_t>> bytes = p.read_file(row.stem, row.max_bytes);
        if (!bytes) continue;
        if (kind == file_kind::tune) {
            const std::optional<player_tune> t = rebuild_tune(bytes->data(), bytes->size());
            if (!t) continue;
            f.tunes[static_cast<size_t>(n)] = true;
            p.add_tune(static_cast<tune>(n), *t);
        } else {
            const std::optional<decoded_sample> s = decode_wav(bytes->data(), bytes->size());
            if (!s) continue;
            f.samples[static_cast<size_t>(n)] = true;
            p.add_sample(static_cast<sample>(n), *s);
        }
    }
}

const game_file_row& level_row(level_file which) {
    for (const game_file_row& row : game_files)
        if (row.kind == file_kind::level && first_of(row) == static_cast<int>(which)) return row;
    return game_files.back();
}

// The three level files, in the table's order; "" or the message of the
// first that cannot be read.
std::string read_level(platform& p, std::optional<std::vector<uint8_t>> (&level)[level_file_count]) {
    for (int i = 0; i < level_file_count; ++i) {
        const game_file_row& row = level_row(static_cast<level_file>(i));
        level[i] = p.read_file(row.stem, row.max_bytes);
        if (!level[i]) return row.missing;
    }
    return std::string();
}

}  // namespace

std::string start_up(game& g, platform& p) {
    if (!p.open_display()) return "scrollfire: cannot open the display; DISPLAY is not set or names no X server that answers";
    auto files = std::make_shared<loaded_files>();
    g.files = files;

    std::string error = load_pictures(*files, p, 0, picture_rows_before_graphics_mode);
    if (!error.empty()) return error;

    std::string refusal;
    if (!p.set_graphics_mode(refusal)) return refusal.empty() ? "scrollfire: cannot set the 320x200 graphics mode" : refusal;
    p.set_palette(files->game_palette);
    p.start_timer();
    p.start_sound();

    load_sounds(*files, p, file_kind::tune);
    start_first_tune(g);
    load_sounds(*files, p, file_kind::sample);

    error = load_pictures(*files, p, picture_rows_before_graphics_mode, rows_of(file_kind::picture));
    if (!error.empty()) return error;

    std::optional<std::vector<uint8_t>> level[level_file_count];
    error = read_level(p, level);
    if (!error.empty()) return error;
    start_level(g, files, *level[0], std::move(*level[1]), std::move(*level[2]));
    return std::string();
}

std::string start_level_again(game& g, platform& p) {
    std::optional<std::vector<uint8_t>> level[level_file_count];
    const std::string error = read_level(p, level);
    if (!error.empty()) return error;
    auto files = std::make_shared<loaded_files>(*g.files);
    shut_down(g);
    g.state() = play_state{};
    start_level(g, std::move(files), *level[0], std::move(*level[1]), std::move(*level[2]));
    return std::string();
}

void start_level(game& g, std::shared_ptr<loaded_files> files, const std::vector<uint8_t>& back_set,
                 std::vector<uint8_t> data, std::vector<uint8_t> back) {
    // Byte 20 * p + c of the file is column c of pattern p; a short file reads as 255.
    size_t at = 0;
    for (row_pattern& pattern : files->pattern_table)
        for (uint8_t& tile : pattern) tile = at < back_set.size() ? back_set[at++] : 255;
    files->level_data = std::make_shared<const std::vector<uint8_t>>(std::move(data));
    files->background_data = std::make_shared<const std::vector<uint8_t>>(std::move(back));
    g.level_file = level_stream(files->level_data);
    g.background_file = level_stream(files->background_data);
    g.files = std::move(files);

    // The first byte is ignored; the next fourteen fill the rows bottom first.
    g.background_file.read();
    for (int slot = static_cast<int>(g.back_data.size()) - 1; slot >= 0; --slot)
        g.back_data[static_cast<size_t>(slot)] = g.background_file.read();
    static_assert(first_rows_size == 15, "one dropped byte and fourteen rows");
}

void start_first_tune(game& g) { play_tune(g, tune::swintro); }

void shut_down(game& g) {
    g.level_file.close();
    g.background_file.close();
    g.shots = {};
    g.side_shots = {};
    g.fast_shots = {};
    g.enemies = {};
    g.enemy_shots = {};
    g.files.reset();
}

}  // namespace sf
