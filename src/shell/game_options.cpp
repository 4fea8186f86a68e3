/*
 * Resolves a file name against the optional data folder.
 */
#include "shell/game_options.h"

#include <filesystem>
#include <system_error>

namespace sf {

std::string game_file(const game_options& options, const std::string& name) {
    if (options.data_dir.empty()) return name;
    const std::string there = options.data_dir + "/" + name;
    // A failed lookup gives false here instead of throwing, so the plain name is returned.
    std::error_code error;
    return std::filesystem::is_regular_file(there, error) ? there : name;
}

}  // namespace sf
