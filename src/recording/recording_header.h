// The header of a recording: comment lines that name the program and a
// checksum of each file the game reads, so that a recording played over
// other files can say so.
//     # scrollfire 1.0 recording, made 2026-12-24 17:50:39 UTC
//     # file data.dat crc32 5d1e0c3a
//     # file swintro.mid missing
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

// Every file the game reads, in the header's order: the three level files first.
const std::vector<std::string>& game_file_names();

// "crc32 XXXXXXXX" of the file's bytes, or "missing" when it is not a
// regular file that can be read.
std::string file_checksum(const std::string& path);
// The same of bytes held in memory (the browser's files).
std::string bytes_checksum(std::string_view bytes);

// Where the game reads one of its files ("data.dat" -> "levels/data.dat").
using game_file_path = std::function<std::string(const std::string&)>;
game_file_path files_in(const std::string& dir);

// The checksum of a game file by name, as file_checksum gives it; for a
// game whose files are not on disk.
using game_file_checksum = std::function<std::string(const std::string&)>;

// The header for the game files where they are now, made now by program
// ("scrollfire 1.0").
std::string recording_header(const game_file_path& where, const std::string& program);
std::string recording_header_of(const game_file_checksum& checksum, const std::string& program);

// The files that the header of a key script names with another checksum
// than the one they have now, in the header's order; each named file is
// read once. A script without a header names none. A header that names a
// file a second time is a bad recording: none are returned, and error says
// "input:LINE: file NAME named again" (lines counted from 1, as
// parse_key_script counts them); else error is empty.
std::vector<std::string> changed_game_files(std::string_view script, const game_file_path& where, std::string& error);
std::vector<std::string> changed_game_files_of(std::string_view script, const game_file_checksum& checksum,
                                               std::string& error);

// The one-line warning about those files ("" when there are none).
std::string changed_files_warning(const std::vector<std::string>& changed);

// Removes path when it is a regular file; a device or FIFO given as an
// output (/dev/null, /dev/full) is left alone.
void remove_if_regular_file(const std::string& path);

}  // namespace sf
