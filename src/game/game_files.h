// The table of the game's files: every file the game reads, in the order
// start-up reads them. Start-up, the recording's header and its checksums,
// the trace's names, the test fixture writer and the browser's pack all
// read this one table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sf {

enum class file_kind : uint8_t { picture, tune, sample, level };

// Which palette receives the palette stored in a picture file. Only the
// ship pictures write the game's palette, the one set on the screen; every
// other picture writes a scratch palette that is never used.
enum class palette_slot : uint8_t { none, game, scratch };

// Who keeps what start-up read: the game holds the pictures and the level
// files; the platform holds the tunes and samples it plays.
enum class kept_by : uint8_t { game, platform };

struct game_file_row {
    const char* stem;     // the name, or with digits the part before the number
    int digits;           // 0: one file named stem; else the number in this many digits, then ".bmp"
    int count;            // files of the row
    file_kind kind;
    palette_slot palette;
    // The message of the start-up that a missing file stops ("%s": its name
    // without ".bmp"); nullptr when the game plays on without it.
    const char* missing;
    kept_by keeper;
    size_t max_bytes;     // a larger file is taken as one that cannot be read
    int header_place;     // the row's place in a recording's header
    const char* traced;   // the trace's name of a picture ("ship_image[2]"); nullptr: the file name
};

// The largest files read (see docs/robustness.md).
constexpr size_t max_picture_bytes = 17 << 20;  // an 8-bit 4096 x 4096 BMP and its header
constexpr size_t max_sample_bytes = 16 << 20;
constexpr size_t max_tune_bytes = 1 << 20;
constexpr size_t max_level_file_bytes = size_t{64} << 20;  // each level file

inline constexpr const char* missing_picture = "Cannot open image file (%s)!";
inline constexpr const char* missing_level_data = "Cannot open level data file!";
inline constexpr const char* missing_background_data = "Cannon open backround data!";

inline constexpr std::array<game_file_row, 16> game_files = {{
    {"ship_", 1, 3, file_kind::picture, palette_slot::game, missing_picture, kept_by::game, max_picture_bytes, 3, "ship_image"},
    {"bullet_", 1, 5, file_kind::picture, palette_slot::scratch, missing_picture, kept_by::game, max_picture_bytes, 4, "bullet_image"},
    {"explode", 1, 4, file_kind::picture, palette_slot::scratch, missing_picture, kept_by::game, max_picture_bytes, 5, "explode_image"},
    {"swintro.mid", 0, 1, file_kind::tune, palette_slot::none, nullptr, kept_by::platform, max_tune_bytes, 8, nullptr},
    {"reckday.mid", 0, 1, file_kind::tune, palette_slot::none, nullptr, kept_by::platform, max_tune_bytes, 9, nullptr},
    {"blast1.wav", 0, 1, file_kind::sample, palette_slot::none, nullptr, kept_by::platform, max_sample_bytes, 11, nullptr},
    {"blast0.wav", 0, 1, file_kind::sample, palette_slot::none, nullptr, kept_by::platform, max_sample_bytes, 10, nullptr},
    {"blast2.wav", 0, 1, file_kind::sample, palette_slot::none, nullptr, kept_by::platform, max_sample_bytes, 12, nullptr},
    {"hit0.wav", 0, 1, file_kind::sample, palette_slot::none, nullptr, kept_by::platform, max_sample_bytes, 13, nullptr},
    {"explode.wav", 0, 1, file_kind::sample, palette_slot::none, nullptr, kept_by::platform, max_sample_bytes, 14, nullptr},
    {"moan1.wav", 0, 1, file_kind::sample, palette_slot::none, nullptr, kept_by::platform, max_sample_bytes, 15, nullptr},
    // A missing tile would leave nothing to draw, so these stop start-up too.
    {"tile", 2, 11, file_kind::picture, palette_slot::scratch, missing_picture, kept_by::game, max_picture_bytes, 6, "enemy_image"},
    {"back", 2, 8, file_kind::picture, palette_slot::scratch, missing_picture, kept_by::game, max_picture_bytes, 7, "back_image"},
    {"back_set.dat", 0, 1, file_kind::level, palette_slot::none, missing_level_data, kept_by::game, max_level_file_bytes, 2, nullptr},
    {"data.dat", 0, 1, file_kind::level, palette_slot::none, missing_level_data, kept_by::game, max_level_file_bytes, 0, nullptr},
    {"back.dat", 0, 1, file_kind::level, palette_slot::none, missing_background_data, kept_by::game, max_level_file_bytes, 1, nullptr},
}};

// The name of file i (from 0) of a row: "tile03.bmp", "swintro.mid".
std::string file_name(const game_file_row& row, int i);

// How many files of a kind the table holds, and the number of the first file
// of a row among those of its kind.
constexpr int files_of(file_kind kind) {
    int n = 0;
    for (const game_file_row& r : game_files) n += r.kind == kind ? r.count : 0;
    return n;
}
constexpr int first_of(const game_file_row& row) {
    int n = 0;
    for (const game_file_row& r : game_files) {
        if (&r == &row) return n;
        n += r.kind == row.kind ? r.count : 0;
    }
    return n;
}

constexpr int rows_of(file_kind kind) {
    int n = 0;
    for (const game_file_row& r : game_files) n += r.kind == kind ? 1 : 0;
    return n;
}

constexpr int picture_count = files_of(file_kind::picture);
constexpr int tune_count = files_of(file_kind::tune);
constexpr int sample_count = files_of(file_kind::sample);
constexpr int level_file_count = files_of(file_kind::level);

// The name of the n-th file of a kind (picture 12 is "tile00.bmp"), made
// once; empty past the last.
const std::string& file_name(file_kind kind, int n);

// The row whose stem is given; every caller names a row of the table.
consteval const game_file_row& file_row(std::string_view stem) {
    for (const game_file_row& r : game_files)
        if (stem == r.stem) return r;
    return game_files.back();
}

// The game's pictures by its own names: enemy_image(3) is "tile03.bmp".
namespace first_picture {
constexpr int ship = first_of(file_row("ship_"));
constexpr int bullet = first_of(file_row("bullet_"));
constexpr int explode = first_of(file_row("explode"));
constexpr int enemy = first_of(file_row("tile"));
constexpr int back = first_of(file_row("back"));
}  // namespace first_picture
constexpr uint8_t ship_image(int i) { return static_cast<uint8_t>(first_picture::ship + i); }
constexpr uint8_t bullet_image(int i) { return static_cast<uint8_t>(first_picture::bullet + i); }
constexpr uint8_t explode_image(int i) { return static_cast<uint8_t>(first_picture::explode + i); }
constexpr uint8_t enemy_image(int i) { return static_cast<uint8_t>(first_picture::enemy + i); }
constexpr uint8_t back_image(int i) { return static_cast<uint8_t>(first_picture::back + i); }

// Whether a picture is one of the row's whose stem is given ("tile" for
// the enemies' pictures).
constexpr bool picture_of(uint8_t picture_id, const game_file_row& r) {
    return picture_id >= first_of(r) && picture_id < first_of(r) + r.count;
}

// The background's tiles: a row pattern's tile numbers 0 to 7.
constexpr int back_tile_count = file_row("back").count;

// The tunes and samples, in the table's order.
enum class tune : uint8_t { swintro, reckday };
enum class sample : uint8_t { blast1, blast0, blast2, hit0, explode, moan1 };
// The level files, in the table's order.
enum class level_file : uint8_t { back_set, data, back };

inline const std::string& tune_file(tune t) { return file_name(file_kind::tune, static_cast<int>(t)); }
inline const std::string& sample_file(sample s) { return file_name(file_kind::sample, static_cast<int>(s)); }

static_assert(picture_count == 31 && tune_count == 2 && sample_count == 6 && level_file_count == 3);
static_assert(enemy_image(0) == 12 && back_image(7) == 30);

}  // namespace sf
