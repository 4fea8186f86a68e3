// Under X11: the player's settings in the desktop's configuration folder,
// and the library's own settings in the home folder.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/system.h"

namespace sf {
namespace {

std::string home_folder() {
    const char* home = std::getenv("HOME");
    return home != nullptr ? home : "";
}

// HOME as it was before it was pointed elsewhere.
std::optional<std::string> hidden_home;

}  // namespace

std::string system_settings_file_path() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is to be ignored, as the base
    // directory rules of the desktop say.
    if (config != nullptr && config[0] == '/') return std::string(config) + "/scrollfire/scrollfire.cfg";
    const std::string home = home_folder();
    if (home.empty()) return "";
    return home + "/.config/scrollfire/scrollfire.cfg";
}

std::vector<std::string> system_library_settings_files() {
    const std::string home = home_folder();
    if (home.empty()) return {};
    return {home + "/allegro.cfg", home + "/.allegrorc"};
}

// A folder that is not there: the library finds no settings under it, and
// takes those of /etc.
void system_hide_library_settings(bool hidden) {
    if (hidden && !hidden_home) {
        hidden_home = home_folder();
        setenv("HOME", "/nonexistent", 1);
    } else if (!hidden && hidden_home) {
        setenv("HOME", hidden_home->c_str(), 1);
        hidden_home.reset();
    }
}

}  // namespace sf
