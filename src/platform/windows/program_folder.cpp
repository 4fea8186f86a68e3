/*
 * Takes the running program's wide name from Windows and keeps it up to its last slash.
 */
#include "platform/windows/program_folder.h"

#include <windows.h>

#include <vector>

#include "files/windows/wide_names.h"

namespace sf {

std::string program_folder() {
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return "";
        // A name cut short gives n equal to the size: 260 of 260 tries again with 520.
        if (n < name.size()) break;
        name.resize(name.size() * 2);
    }
    std::string path = narrow(name.data());
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace sf
