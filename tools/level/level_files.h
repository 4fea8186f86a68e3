// The three level files as bytes, and their names in the game directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sf::level {

using bytes = std::vector<uint8_t>;

inline constexpr const char* script_name = "data.dat";
inline constexpr const char* rows_name = "back.dat";
inline constexpr const char* patterns_name = "back_set.dat";

// What the game reads: 17 patterns of 20 tiles, tiles 0 to 7.
inline constexpr int pattern_count = 17;
inline constexpr int pattern_width = 20;
inline constexpr int patterns_size = pattern_count * pattern_width;
inline constexpr int tile_count = 8;
// back.dat: one dropped byte, then the 14 rows on the screen at start-up.
inline constexpr int first_rows_size = 15;

// Script code bytes.
inline constexpr uint8_t code_speed = 249;
inline constexpr uint8_t code_tune = 250;
inline constexpr uint8_t code_cue = 251;
inline constexpr uint8_t code_wait_clear = 252;
inline constexpr uint8_t code_wait = 253;
inline constexpr uint8_t code_spawn = 254;
inline constexpr uint8_t code_end = 255;

// Row stream control bytes.
inline constexpr uint8_t row_hold_while_enemies = 253;
inline constexpr uint8_t row_hold_for = 254;
inline constexpr uint8_t row_end = 255;

struct level_files {
    bytes script;    // data.dat
    bytes rows;      // back.dat
    bytes patterns;  // back_set.dat
};

// Reads or writes the three files in dir. On failure, false and a message.
bool read_level_files(const std::string& dir, level_files& out, std::string& error);
bool write_level_files(const std::string& dir, const level_files& files, std::string& error);

}  // namespace sf::level
