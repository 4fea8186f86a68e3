#include "platform/null/null_platform.h"

#include "files/regular_file.h"

namespace sf {

std::optional<std::vector<uint8_t>> null_platform::read_file(const std::string& name, size_t max_bytes) {
    auto given = files_.find(name);
    if (given != files_.end()) {
        if (!given->second || given->second->size() > max_bytes) return std::nullopt;
        return given->second;
    }
    if (dir_.empty()) return std::nullopt;
    std::vector<uint8_t> bytes;
    read_failure why = read_failure::none;
    if (read_regular(dir_ + "/" + name, max_bytes, bytes, &why)) return bytes;
    // Only a file the folder does not hold is looked for in the other.
    if (fallback_dir_.empty() || (why != read_failure::missing && why != read_failure::not_regular)) return std::nullopt;
    if (!read_regular(fallback_dir_ + "/" + name, max_bytes, bytes)) return std::nullopt;
    return bytes;
}

}  // namespace sf
