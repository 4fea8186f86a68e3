// Writes the keys of every frame to a key script as the game goes. The file
// is written to once a second (every 70 frames): the lines of the runs that
// ended since, and the run still going, whose line is written again, longer,
// at the next write. So the file on disk always plays back every frame up
// to the last write, however the program ends.
#pragma once

#include <cstdint>
#include <string>

#include "files/live_file.h"
#include "recording/key_script.h"

namespace sf {

class key_recorder {
public:
    key_recorder() = default;
    key_recorder(const key_recorder&) = delete;
    key_recorder& operator=(const key_recorder&) = delete;
    ~key_recorder();

    // Makes the file ready and writes the header (comment lines, each
    // ending in a newline), under a temporary name until begin(). An
    // existing file is replaced only when replace is set, and never one of
    // read_by_run. False with error set ("cannot write the recording FILE: why").
    bool open(const std::string& path, bool replace, const std::string& header,
              const std::vector<file_identity>& read_by_run, std::string& error);
    // The same, put in place at once (nothing is played before it).
    bool open(const std::string& path, bool replace, const std::string& header, std::string& error) {
        return open(path, replace, header, {}, error) && begin(error);
    }
    bool is_open() const { return file_.is_open(); }
    // Play has started: the file takes the place of the named one.
    bool begin(std::string& error);
    // The game did not start: the named file is left as it was.
    void drop();

    // The keys held in the next frame.
    void add_frame(key_set held);

    // Writes what is not on disk yet (also done every 70 frames).
    void flush();

    // The last write, then closes the file (a file never begun is removed,
    // the named one left as it was). False when a write failed at any time,
    // with error naming the file, the cause and the frames kept.
    bool close(std::string& error);

    int64_t frames() const { return frames_; }

private:
    static constexpr int frames_per_write = 70;

    void end_run();
    void fail(int err);

    live_file file_;
    int error_ = 0;              // errno of the first failed write; 0 if none
    int64_t frames_ = 0;         // frames added
    int64_t frames_in_lines_ = 0; // frames of the whole lines on disk
    int64_t written_ = 0;        // bytes of whole lines on disk (the run going on comes after)
    std::string pending_;        // lines of ended runs not yet on disk
    int64_t pending_frames_ = 0;
    key_run run_{0, 0};          // the run going on; frames 0: none
    int since_write_ = 0;
};

}  // namespace sf
