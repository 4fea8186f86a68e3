// The three level files as bytes, and their names in the game directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/loaded_files.h"
#include "level/level_codes.h"
#include "level/level_decoder.h"

namespace sf::level {

using bytes = std::vector<uint8_t>;

// The names of the game's table.
inline constexpr const char* script_name = file_row("data.dat").stem;
inline constexpr const char* rows_name = file_row("back.dat").stem;
inline constexpr const char* patterns_name = file_row("back_set.dat").stem;

struct level_files {
    bytes script;    // data.dat
    bytes rows;      // back.dat
    bytes patterns;  // back_set.dat
};

// The largest level file the tool reads: some 500 times the default level's
// data.dat. Its study of a level keeps a record of a few hundred bytes for
// each code, so a file of the size the game itself takes (64 MiB) would need
// gigabytes; this limit keeps the tool within about 200 MB.
inline constexpr size_t max_tool_level_file_bytes = size_t{1} << 20;

// Reads or writes the three files in dir. On failure, false and a message.
// Only regular files of at most max_tool_level_file_bytes are read; the
// three are written whole under temporary names and then renamed into place.
bool read_level_files(const std::string& dir, level_files& out, std::string& error);
bool write_level_files(const std::string& dir, const level_files& files, std::string& error);

}  // namespace sf::level
