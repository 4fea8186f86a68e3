// The key script of the replay and of a recording: one line per run of frames,
//     <count> [KEY ...]
// held for count frames (1 to 1000000); no key or "-" holds nothing; "#"
// starts a comment; blank lines are skipped. KEY is one of
// LEFT RIGHT UP DOWN SPACE ESC.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/keys.h"

namespace sf {

struct key_run {
    int32_t frames;  // 1 to max_run_frames
    key_set held;
    bool operator==(const key_run&) const = default;
};

constexpr int32_t max_run_frames = 1000000;

// Whether a frame with these keys held goes on the run, or a new run (and
// line) begins: the keys have changed, or the run is as long as a line holds.
constexpr bool goes_on(const key_run& run, key_set held) {
    return run.frames > 0 && run.held == held && run.frames < max_run_frames;
}

// Reads a whole script. On success returns true and fills runs; on the first
// bad line returns false with error set to "input:LINE: <what is wrong>"
// (lines counted from 1) and runs left empty.
bool parse_key_script(std::string_view text, std::vector<key_run>& runs, std::string& error);

// No key script is anywhere near this long (a day of play is a few MB).
constexpr int64_t max_key_script_bytes = int64_t{64} << 20;

// Reads a key script file whole; false with why set ("not a regular file",
// "larger than 64 MB", the system's reason) when it cannot. Never blocks on
// a FIFO or a device.
bool read_key_script_file(const std::string& path, std::string& text, std::string& why);

// The line of a run as the script writes it, "70 LEFT SPACE" or "12 -",
// with its newline.
std::string key_script_line(const key_run& run);

// Hands out the keys of a script frame by frame; once the script is used up,
// Escape is held. As a key source, each frame answers from its own set.
class key_script_player final : public key_source {
public:
    explicit key_script_player(std::vector<key_run> runs) : runs_(std::move(runs)) {}
    key_set next_keys();
    // Frames handed out so far (Escape after the end included).
    int64_t frames_played() const { return played_; }

    void next_frame() override { keys_ = next_keys(); }
    bool held(key k) override { return holds(keys_, k); }

private:
    std::vector<key_run> runs_;
    key_set keys_ = 0;
    size_t run_ = 0;
    int32_t used_ = 0;  // frames of runs_[run_] already handed out
    int64_t played_ = 0;
};

}  // namespace sf
