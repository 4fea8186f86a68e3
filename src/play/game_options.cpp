#include "play/game_options.h"

#include <sys/stat.h>

namespace sf {

std::string game_file(const game_options& options, const std::string& name) {
    if (options.data_dir.empty()) return name;
    const std::string there = options.data_dir + "/" + name;
    // stat rather than std::filesystem, which the browser build's C++ library lacks.
    struct stat info {};
    return stat(there.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? there : name;
}

}  // namespace sf
