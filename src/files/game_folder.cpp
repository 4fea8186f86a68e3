#include "files/game_folder.h"

#include "files/os_files.h"

namespace sf {
namespace {

bool is_regular(const std::string& path) { return kind_at(path) == path_kind::regular; }

// The folders are the build's own names: "/usr/share/games/scrollfire",
// "../share/scrollfire", "C:\\Games\\scrollfire" (a drive letter, Windows).
bool is_absolute(const std::string& path) {
    return !path.empty() && (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'));
}

}  // namespace

std::string game_folder_beside_program(const std::vector<std::string>& relative_folders) {
    const std::string here = running_program_folder();
    if (here.empty()) return {};
    for (const std::string& relative : relative_folders) {
        if (relative.empty()) continue;
        const std::string folder = is_absolute(relative) ? relative : here + "/" + relative;
        if (is_regular(folder + "/data.dat")) return folder;
    }
    return {};
}

std::string file_with_fallback(const std::string& dir, const std::string& game_folder, const std::string& name) {
    const std::string there = dir + "/" + name;
    // Only a file that is not there at all, in a folder that is, comes from
    // the game's own: anything else at that name is read, and refused
    // with the game's own message when it is no file.
    if (game_folder.empty() || kind_at(there) != path_kind::none || kind_at(dir) != path_kind::folder) return there;
    const std::string installed = game_folder + "/" + name;
    return is_regular(installed) ? installed : there;
}

}  // namespace sf
