// Judges the three level files: every value the game treats as out of
// range, and the likely mistakes of a level (a wait that can never end, an
// enemy that never comes into view, ...), each with its file and byte offset.
// Every time and every judgement of an enemy comes from running the level in
// the game itself (level_run.h, lone_enemy.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "level_files.h"
#include "level_source.h"

namespace sf::level {

enum class severity { error, warning };

struct finding {
    severity level = severity::error;
    std::string file;   // data.dat, back.dat or back_set.dat
    size_t offset = 0;  // byte offset from 0
    std::string message;
};

std::vector<finding> check_level(const level_files& files);

// "data.dat: byte 12: error: message"; for a level built from source,
// "level.lvl:12:9: message" (errors) or "level.lvl:12:9: warning: message".
std::string format_finding(const finding& f, const source_places* places = nullptr);

bool has_errors(const std::vector<finding>& findings);

// When each code of data.dat and each entry of back.dat is read, by byte
// offset, as "m:ss.cc" ("+" after it when the time depends on the player).
struct level_times {
    std::map<size_t, std::string> script;
    std::map<size_t, std::string> rows;
};
level_times time_level(const level_files& files);

// The level in time as the autopilot plays it: when each script code and
// each row entry is read, one line each, "m:ss.cc FILE byte N: what", with
// "+" after the time once it depends on the player.
std::string level_timeline(const level_files& files);

// All three at once, from one pair of runs of the game: under the autopilot,
// and with the ship held still. A run ends after max_frames, or when a wait
// for an empty table has lasted stuck_frames (a wait that never ends).
struct study_limits {
    int64_t max_frames = 60 * 60 * 70;   // an hour
    int64_t stuck_frames = 3 * 60 * 70;  // three minutes
};
struct level_report {
    std::vector<finding> findings;
    std::string timeline;
    level_times times;
};
level_report study_level(const level_files& files, const study_limits& limits = {});

}  // namespace sf::level
