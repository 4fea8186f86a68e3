/*
 * Looks a file up first among those set in memory, then in the folders, under the same size limit.
 */
#include "platform/null/null_platform.h"

#include "files/game_folder.h"
#include "files/regular_file.h"

namespace sf {

std::optional<std::vector<uint8_t>> null_platform::read_file(const std::string& name, size_t max_bytes) {
    auto given = files_.find(name);
    if (given != files_.end()) {
        // An entry without bytes marks a removed file, so the folders are not asked.
        if (!given->second || given->second->size() > max_bytes) return std::nullopt;
        return given->second;
    }
    if (dir_.empty()) return std::nullopt;
    std::vector<uint8_t> bytes;
    if (!read_regular(file_with_fallback(dir_, fallback_dir_, name), max_bytes, bytes)) return std::nullopt;
    return bytes;
}

}  // namespace sf
