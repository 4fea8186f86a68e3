// Judges the three level files: every value the game treats as out of
// range, and the likely mistakes of a level (a wait that can never end, an
// enemy that never comes into view, ...), each with its file and byte offset.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "level_files.h"

namespace sf::level {

enum class severity { error, warning };

struct finding {
    severity level = severity::error;
    std::string file;   // data.dat, back.dat or back_set.dat
    size_t offset = 0;  // byte offset from 0
    std::string message;
};

std::vector<finding> check_level(const level_files& files);

// "data.dat: byte 12: error: message"
std::string format_finding(const finding& f);

bool has_errors(const std::vector<finding>& findings);

// When each code of data.dat and each entry of back.dat is read, by byte
// offset, as "m:ss.cc" ("+" after it when the time depends on the player).
struct level_times {
    std::map<size_t, std::string> script;
    std::map<size_t, std::string> rows;
};
level_times time_level(const level_files& files);

// The level in time, as fast as it can be played: when each script code and
// each row entry is read, one line each, "m:ss.cc FILE byte N: what".
std::string level_timeline(const level_files& files);

}  // namespace sf::level
