// On Windows the library reads its own settings from allegro.cfg beside
// the program, else in the folder that %ALLEGRO% names.
#include <allegro.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "files/windows/wide_names.h"
#include "platform/desktop/system.h"
#include "platform/windows/program_folder.h"

namespace sf {

std::vector<std::string> system_library_settings_files() {
    std::vector<std::string> files;
    const std::string folder = program_folder();
    if (!folder.empty()) files.push_back(folder + "allegro.cfg");
    if (const wchar_t* named = _wgetenv(L"ALLEGRO"); named != nullptr && *named != L'\0')
        files.push_back(narrow(named) + "\\allegro.cfg");
    return files;
}

// The settings file named before the library starts is the one it reads:
// here the null device, which holds nothing. It stays so for the whole run.
void system_hide_library_settings(bool hidden) {
    if (hidden) set_config_file("NUL");
}

}  // namespace sf
