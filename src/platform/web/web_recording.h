// Recordings on the page, made and read by the desktop's own code: a game
// played in the browser is kept as the very file `scrollfire --record`
// writes (the header of the files it read and the assists it was played
// with, then a line per run of keys), held in memory for the page to
// download; a recording the player gives the page is read as `--watch`
// reads one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/web_platform.h"
#include "recording/assist_lines.h"
#include "recording/key_script.h"

namespace sf {

// The checksum of each game file the platform gives the game, as the
// recording's header has it.
std::string checksum_on(const web_platform& files, const std::string& name);

class web_recording {
public:
    // A new game on these files, made by program ("scrollfire 1.0").
    void begin(const web_platform& files, const chosen_assists& assists, const std::string& program);
    // The keys of a frame made (those the game asked for).
    void add_frame(key_set answered);
    // The whole file as it stands.
    std::string text() const;
    int64_t frames() const { return frames_; }

private:
    std::string header_;
    std::vector<key_run> runs_;
    int64_t frames_ = 0;
};

// A recording to watch, as read.
struct watched_recording {
    std::vector<key_run> runs;
    chosen_assists assists;
    std::string warning;  // the "other game files" warning, or ""
};

// Reads the recording the player named file; false with the desktop's
// message about it when it is no recording.
bool read_recording(std::string_view text, const std::string& file, const web_platform& files,
                    watched_recording& out, std::string& message);

}  // namespace sf
