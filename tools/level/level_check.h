// Judges the three level files: every value the game treats as out of
// range, and the likely mistakes of a level (a wait that can never end, an
// enemy that never comes into view, ...), each with its file and byte offset.
// Every time and every judgement of an enemy comes from running the level in
// the game itself (level_run.h, lone_enemy.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level_files.h"
#include "level_source.h"
#include "autopilot/flight.h"

namespace sf::level {

enum class severity { error, warning };

struct finding {
    severity level = severity::error;
    std::string file;   // data.dat, back.dat or back_set.dat
    size_t offset = 0;  // byte offset from 0
    std::string message;
};

std::vector<finding> check_level(const level_files& files);

// "data.dat: byte 12: error: message"; for a level built from source, as a
// compiler writes it: "level.lvl:12:9: error: message" or
// "level.lvl:12:9: warning: message", at the word that wrote the byte (a
// finding past the end of a file cut short: at its last byte).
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
// each hold and end of the rows is read, one line each (format_timeline).
std::string level_timeline(const level_files& files);

// All three at once, from one pair of runs of the game: under the autopilot,
// and with the ship held still. A run ends after max_frames, or when a wait
// for an empty table has lasted stuck_frames (a wait that never ends).
struct study_limits {
    int64_t max_frames = 60 * 60 * 70;   // an hour
    int64_t stuck_frames = 3 * 60 * 70;  // three minutes
};
// One line of the timeline: a code or row entry read, or a wait or hold
// that ends, at a frame of the autopilot's run.
struct timeline_entry {
    int64_t frame = 0;
    bool exact = true;       // the same whoever plays
    bool in_script = true;   // data.dat; else back.dat
    size_t offset = 0;       // of the code or entry
    std::string what;        // as a source would write it ("spawn bouncer x=144 dy=1")
};
struct level_report {
    std::vector<finding> findings;
    std::vector<timeline_entry> entries;
    std::string timeline;  // the entries as level_timeline gives them
    level_times times;
    int64_t script_over = -1, rows_over = -1;  // frames under the autopilot; -1: never
    bool depends_on_player = false;            // some times are the autopilot's alone
    // The later of the two ends: how long the level lasts; -1: never over.
    int64_t length() const;
    // The autopilot's flight of the study, for the next study of the level
    // after an edit, which takes its keys where they hold.
    std::shared_ptr<const autopilot_flight> flight;
};
level_report study_level(const level_files& files, const study_limits& limits = {},
                         const autopilot_flight* earlier = nullptr);

// The timeline: one line per entry, "m:ss.cc  WHERE  WHAT" ("+" after the
// time once it depends on the player), WHERE the file and byte; with the
// places of a build, the source and line, and with the sources themselves
// the line as written. The last line says when the script and rows end.
std::string format_timeline(const level_report& report, const source_places* places = nullptr,
                            const std::vector<source_file>* sources = nullptr);

// The one line after a build or a check:
// "mylevel: 3 files, 4:26 long, no findings" (or "2 warnings", "1 error, 2 warnings").
std::string summary_line(const std::string& name, const level_report& report);

}  // namespace sf::level
