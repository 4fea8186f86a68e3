#include "files/game_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace sf {
namespace {

bool is_regular(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The folder of the running program, from the system's own link to it.
std::string program_folder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    const std::string program(path, static_cast<size_t>(n));
    const size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

}  // namespace

std::string game_folder_beside_program(const std::vector<std::string>& relative_folders) {
    const std::string here = program_folder();
    if (here.empty()) return {};
    for (const std::string& relative : relative_folders) {
        if (relative.empty()) continue;
        const std::string folder = relative[0] == '/' ? relative : here + "/" + relative;
        if (is_regular(folder + "/data.dat")) return folder;
    }
    return {};
}

std::string file_with_fallback(const std::string& dir, const std::string& game_folder, const std::string& name) {
    const std::string there = dir + "/" + name;
    if (game_folder.empty() || is_regular(there)) return there;
    const std::string installed = game_folder + "/" + name;
    return is_regular(installed) ? installed : there;
}

}  // namespace sf
