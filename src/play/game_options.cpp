/*
 * Chooses, file by file, between the copy in the --data folder and the bare name.
 */
#include "play/game_options.h"

#include "files/os_files.h"

namespace sf {

std::string game_file(const game_options& options, const std::string& name) {
    if (options.data_dir.empty()) return name;
    const std::string there = options.data_dir + "/" + name;
    return kind_at(there) == path_kind::regular ? there : name;
}

}  // namespace sf
