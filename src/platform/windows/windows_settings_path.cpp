// On Windows the player's settings are in the roaming application data
// folder: %APPDATA%\scrollfire\scrollfire.cfg.
#include <shlobj.h>
#include <windows.h>

#include <string>

#include "files/windows/wide_names.h"
#include "platform/desktop/system.h"

namespace sf {

// The folder is asked of the shell: the variable may be unset or stale.
std::string system_settings_file_path() {
    PWSTR folder = nullptr;
    std::string path;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK)
        path = narrow(folder);
    CoTaskMemFree(folder);
    if (path.empty()) return "";
    return path + "\\scrollfire\\scrollfire.cfg";
}

}  // namespace sf
