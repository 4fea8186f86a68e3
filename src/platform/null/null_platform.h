// The platform that shows and plays nothing: for the replay, the tools, the
// fuzzers, the benchmarks and the tests. The game's files are read from a
// folder, or from memory where a file has been given; it opens, shows and
// waits for nothing, and only counts what it is handed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace sf {

class null_platform final : public platform {
public:
    // Files are read from dir; with no dir, only the files given. A file
    // that dir does not hold is read from fallback_dir when one is named
    // (a level's folder, and the game's own for the rest).
    explicit null_platform(std::string dir = {}, std::string fallback_dir = {})
        : dir_(std::move(dir)), fallback_dir_(std::move(fallback_dir)) {}

    // The bytes read for a file from now on, in place of the folder's; a
    // file removed is missing even when the folder has it.
    void set_file(const std::string& name, std::vector<uint8_t> bytes) { files_[name] = std::move(bytes); }
    void remove_file(const std::string& name) { files_[name] = std::nullopt; }
    void forget_file(const std::string& name) { files_.erase(name); }

    // The palette start-up set: the screen's.
    const colour_palette& screen_palette() const { return palette_; }

    // What it was handed: the tunes in order, how many samples and frames.
    struct handed_over {
        std::vector<tune> tunes;
        int64_t samples = 0;
        int64_t frames_shown = 0;
    };
    const handed_over& handed() const { return handed_; }

    bool open_display() override { return true; }
    std::optional<std::vector<uint8_t>> read_file(const std::string& name, size_t max_bytes) override;
    bool set_graphics_mode(std::string&) override { return true; }
    void set_palette(const colour_palette& p) override { palette_ = p; }
    void start_timer() override {}
    void start_sound() override {}
    void add_tune(tune, const player_tune&) override {}
    void add_sample(sample, const decoded_sample&) override {}
    void play_tune(tune t) override { handed_.tunes.push_back(t); }
    void play_sample(sample, int) override { ++handed_.samples; }
    void wait_frame() override {}
    void show_frame(const picture&) override { ++handed_.frames_shown; }

private:
    std::string dir_;
    std::string fallback_dir_;
    std::map<std::string, std::optional<std::vector<uint8_t>>> files_;
    colour_palette palette_{};
    handed_over handed_;
};

}  // namespace sf
