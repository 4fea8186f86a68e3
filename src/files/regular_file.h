// Opening a file to read it, for the game, its platforms and the tools.
// Only a regular file is ever read: a directory, FIFO, socket or device in
// its place is treated as a file that is not there, and opening never waits
// (a FIFO with no writer would hold open() for ever). A file is read whole
// only up to a size no real file of its kind reaches, so that an endless or
// enormous file is refused at once rather than read until memory runs out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sf {

// The largest text read whole: a level source (see docs/robustness.md; the
// game's own files have their limits in game/game_files.h).
constexpr size_t max_text_bytes = 16 << 20;

enum class read_failure { none, missing, not_regular, too_large, unreadable };

// A file descriptor open for reading (blocking reads), or -1 when path is
// not a regular file that can be opened; why says which.
int open_regular(const char* path, read_failure* why = nullptr);

// The same as a stdio stream opened "rb", or nullptr.
std::FILE* fopen_regular(const char* path, read_failure* why = nullptr);

// Reads the whole file into out if it is a regular file of at most
// max_bytes; otherwise false, out empty, and why says which (for missing
// and unreadable, errno then holds the system's reason).
bool read_regular(const std::string& path, size_t max_bytes, std::vector<uint8_t>& out,
                  read_failure* why = nullptr);
bool read_regular(const std::string& path, size_t max_bytes, std::string& out, read_failure* why = nullptr);

// "cannot read PATH", with ": not a regular file" or ": larger than N MiB"
// where that is why, for the tools' messages.
std::string read_failure_message(const std::string& path, read_failure why, size_t max_bytes);

}  // namespace sf
