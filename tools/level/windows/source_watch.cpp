// The sources looked at five times a second: their sizes and the times of
// their last writes, which every way of saving changes.
#include "source_watch.h"

#include "files/utf8_path.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <thread>
#include <vector>

namespace sf::level {
namespace {

constexpr std::chrono::milliseconds look_interval{200};

struct stamp {
    bool exists = false;
    uintmax_t size = 0;
    int64_t written = 0;
    bool operator==(const stamp&) const = default;
};

// The calls take an error_code and so do not throw when a file vanishes between them, as it may
// while an editor replaces it. A missing file gives the default stamp, which differs from that of
// a file that exists, so removal and return both count as changes.
stamp stamp_of(const std::filesystem::path& file) {
    std::error_code error;
    stamp s;
    if (!std::filesystem::is_regular_file(file, error)) return s;
    s.exists = true;
    s.size = std::filesystem::file_size(file, error);
    s.written = static_cast<int64_t>(std::filesystem::last_write_time(file, error).time_since_epoch().count());
    return s;
}

}  // namespace

struct source_watch::state {
    std::vector<std::filesystem::path> files;
    std::vector<stamp> stamps;

    std::vector<stamp> now() const {
        std::vector<stamp> s;
        for (const auto& file : files) s.push_back(stamp_of(file));
        return s;
    }
};

source_watch::source_watch() : state_(std::make_unique<state>()) {}
source_watch::~source_watch() = default;

bool source_watch::open(const std::vector<std::string>& files, std::string& error) {
    for (const std::string& file : files) state_->files.push_back(utf8_path(file));
    // The state that the first wait compares with. A file that is missing now is watched too.
    state_->stamps = state_->now();
    error.clear();
    return true;
}

bool source_watch::wait_for_change(int settle_ms, std::string& error) {
    error.clear();
    while (state_->now() == state_->stamps) std::this_thread::sleep_for(look_interval);
    // Then until the files stand still for settle_ms.
    for (;;) {
        // Each round takes fresh stamps, so a write during the pause starts another one. On return
        // the stamps are those of the quiet files, and a save made before the next call is still
        // noticed by it.
        state_->stamps = state_->now();
        std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
        if (state_->now() == state_->stamps) return true;
    }
}

}  // namespace sf::level
