/*
 * Polls the size and write time of three level files, and reports a change once two looks in a row
 * agree on it.
 */
#include "play/live_files.h"

#include <filesystem>

#include "files/utf8_path.h"

namespace sf {
namespace {

constexpr const char* level_file_names[] = {"data.dat", "back.dat", "back_set.dat"};

}  // namespace

live_files::live_files(std::string dir) : dir_(std::move(dir)), played_(now()), last_look_(played_) {}

live_files::stamps live_files::now() const {
    stamps s;
    for (size_t i = 0; i < s.size(); ++i) {
        const std::filesystem::path path = utf8_path(dir_ + "/" + level_file_names[i]);
        std::error_code error;
        // A missing file keeps the default stamp, so removing or adding one counts as a change
        // too.
        if (!std::filesystem::is_regular_file(path, error)) continue;
        s[i].exists = true;
        s[i].size = std::filesystem::file_size(path, error);
        s[i].written = static_cast<int64_t>(std::filesystem::last_write_time(path, error).time_since_epoch().count());
    }
    return s;
}

bool live_files::changed() {
    const stamps seen = now();
    const bool still = seen == last_look_;
    last_look_ = seen;
    // With A played, looks that see B, B, B return false, true, false.
    if (!still || seen == played_) return false;
    played_ = seen;
    return true;
}

}  // namespace sf
