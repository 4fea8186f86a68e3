/*
 * Reads a key script from disk whole and turns a failed read into words the caller can show.
 */
#include <cerrno>
#include <cstring>

#include "files/regular_file.h"
#include "recording/key_script.h"

namespace sf {

bool read_key_script_file(const std::string& path, std::string& text, std::string& why) {
    read_failure failure = read_failure::none;
    if (read_regular(path, static_cast<size_t>(max_key_script_bytes), text, &failure)) return true;
    switch (failure) {
    case read_failure::not_regular: why = "not a regular file"; break;
    case read_failure::too_large: why = "larger than 64 MB"; break;
    // The reason comes from errno as read_regular left it, so no call that may change errno can
    // come between.
    case read_failure::missing: why = std::strerror(errno); break;
    case read_failure::unreadable: why = std::strerror(errno); break;
    case read_failure::none: break;
    }
    return false;
}

}  // namespace sf
