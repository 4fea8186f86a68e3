// The files a game writes as it goes: the recording of its keys and its
// trace. Neither may be a file the game reads, nor the other one; each is
// written under a temporary name until play starts (a game that cannot
// start, or that the player quits before its moment, leaves them as they
// were), and from then on kept on disk as the game goes.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "files/live_file.h"
#include "play/game_options.h"
#include "recording/key_recorder.h"
#include "recording/trace.h"

namespace sf {

class game_outputs {
public:
    // Makes ready what the options ask for, the recording with this header;
    // false with the message when one cannot be had.
    bool open(const recording_options& o, const std::string& header, const std::vector<file_identity>& read_by_run,
              std::string& error);
    // Each frame made: its keys to the recording, what it listed to the trace.
    void add_frame(key_set keys) {
        if (recorder_.is_open()) recorder_.add_frame(keys);
    }
    void write(const game& g, const frame_events& events) { trace_.write(g, events); }
    // Play starts: both take the places of the files they name.
    bool begin(std::string& error);
    // The game did not start: both files as they were.
    void drop();
    // The game is over: the last writes, and a message for each that failed.
    void close();

private:
    struct file_closer {
        void operator()(std::FILE* f) const {
            if (f != nullptr) std::fclose(f);
        }
    };
    std::string trace_path_;
    key_recorder recorder_;
    live_file trace_out_;
    std::unique_ptr<std::FILE, file_closer> trace_file_;
    trace_writer trace_{nullptr};
};

// The files a game reads: every game file where it finds it, and the
// recording it plays (empty: none).
std::vector<file_identity> files_read(const std::vector<std::string>& paths, const std::string& recording);

}  // namespace sf
