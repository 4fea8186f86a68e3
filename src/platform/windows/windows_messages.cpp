// scrollfire.exe is a windowed program: Windows gives it no console, so
// what it writes to the standard output and error would go nowhere. Where
// they lead somewhere already (a file, a pipe) they are left alone; else
// they go to the console of the program that started it, if there is one;
// else (started from Explorer) into a file, whose text is shown in a
// message box as the game ends, so that a game that cannot start says why.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/windows/wide_names.h"
#include "platform/windows/windows_messages.h"

namespace sf {
namespace {

bool leads_somewhere(DWORD which) {
    HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

std::wstring kept_messages;  // the file they are kept in, while it is

void show_kept_messages() {
    std::fflush(stdout);
    std::fflush(stderr);
    FILE* f = _wfopen(kept_messages.c_str(), L"rb");
    std::string text;
    if (f != nullptr) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() < 64 * 1024) text.append(buffer, n);
        std::fclose(f);
    }
    // The streams are closed first, so that the file can go.
    std::fclose(stdout);
    std::fclose(stderr);
    DeleteFileW(kept_messages.c_str());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty()) return;
    std::wstring shown;
    if (!widen(text, shown)) shown.assign(text.begin(), text.end());
    MessageBoxW(nullptr, shown.c_str(), L"scrollfire", MB_OK | MB_ICONINFORMATION);
}

void keep_messages_for_a_box() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH || GetTempFileNameW(folder, L"sfm", 0, name) == 0) return;
    kept_messages = name;
    if (_wfreopen(name, L"w", stderr) == nullptr) return;
    _dup2(_fileno(stderr), 1);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    std::atexit(show_kept_messages);
}

struct standard_streams {
    standard_streams() {
        if (leads_somewhere(STD_ERROR_HANDLE) || leads_somewhere(STD_OUTPUT_HANDLE)) return;
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            std::freopen("CONOUT$", "w", stdout);
            std::freopen("CONOUT$", "w", stderr);
            return;
        }
        keep_messages_for_a_box();
    }
};

const standard_streams streams;

}  // namespace

void set_up_standard_streams() {}

}  // namespace sf
