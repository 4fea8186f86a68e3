// The file calls on Windows: the wide-character calls on each name made
// UTF-16 from the game's UTF-8, every file opened in binary (text mode
// would turn each line end into two bytes, and stop reading at byte 26),
// and files made so that they can be renamed while open, as on POSIX.
#include "files/os_files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <iterator>

#include "files/windows/wide_names.h"

namespace sf {

// The length is asked for first, then the buffer is filled. Malformed UTF-8 fails instead of being
// replaced by substitute characters. An empty name succeeds with an empty result, so callers that
// need a real name test for that themselves.
bool widen(const std::string& utf8, std::wstring& out) {
    out.clear();
    if (utf8.empty()) return true;
    if (utf8.size() > INT_MAX) return false;
    const int size = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (n <= 0) return false;
    out.resize(static_cast<size_t>(n));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, out.data(), n) == n;
}

// Passing -1 makes the count include the ending null, so "abc" gives n = 4 and the last resize
// brings the string to 3. A count of 0 is a failure and 1 an empty name; both return an empty
// string.
std::string narrow(const wchar_t* wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

namespace {

// errno for the last failed Windows call.
void set_errno_from_last_error() {
    // Call this straight after the failure, since a further Windows call may replace the last
    // error. The EEXIST group matters most here: create_temporary tries another name on that value
    // alone.
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH: errno = ENOENT; break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT: errno = EACCES; break;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
        case ERROR_NOT_SAME_DEVICE: errno = EXDEV; break;
        case ERROR_DIRECTORY: errno = ENOTDIR; break;
        default: errno = EIO; break;
    }
}

// A handle on whatever path names (a folder too), only to look at it; with
// links not followed, on the link itself.
HANDLE open_to_look_at(const std::string& path, links l = links::followed) {
    std::wstring name;
    if (!widen(path, name) || name.empty()) {
        errno = ENOENT;
        return INVALID_HANDLE_VALUE;
    }
    // Asking only for the attributes lets this work on a file that another program holds without
    // sharing its data. FILE_FLAG_BACKUP_SEMANTICS is what allows a folder to be opened at all.
    HANDLE h = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | (l == links::followed ? 0 : FILE_FLAG_OPEN_REPARSE_POINT),
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) set_errno_from_last_error();
    return h;
}

// Sorts pipes, consoles and other non-disk handles out first, as they have no file information to
// ask for. size may be null, and is written only for a regular file.
path_kind kind_of_handle(HANDLE h, int64_t* size) {
    const DWORD type = GetFileType(h);
    // FILE_TYPE_UNKNOWN is returned both for a failed call and for a type Windows cannot name; the
    // last error tells the two apart.
    if (type != FILE_TYPE_DISK) return type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR ? path_kind::none
                                                                                                   : path_kind::other;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info)) {
        set_errno_from_last_error();
        return path_kind::none;
    }
    // Tested before the folder bit, because a link to a folder carries both attributes and must
    // not pass for a plain folder.
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return path_kind::other;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return path_kind::folder;
    if (size != nullptr)
        *size = static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    return path_kind::regular;
}

// A descriptor on a Windows handle, which it then owns.
int descriptor_of(HANDLE h, int flags) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), flags | _O_BINARY);
    // The descriptor takes over the handle only on success, so on failure it has to be closed here
    // or it would leak.
    if (fd < 0) {
        CloseHandle(h);
        errno = EMFILE;
    }
    return fd;
}

// Shared by the calls below that open by name. access, disposition and flags go to CreateFileW,
// descriptor_flags to the C runtime's descriptor. On failure it returns -1 with errno set, which
// create_temporary depends on.
int open_with(const std::string& path, DWORD access, DWORD disposition, DWORD flags, int descriptor_flags) {
    std::wstring name;
    if (!widen(path, name) || name.empty()) {
        errno = ENOENT;
        return -1;
    }
    // Shared for deleting too: a file may be renamed or removed while it is
    // open, as on POSIX systems.
    HANDLE h = CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           disposition, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        set_errno_from_last_error();
        return -1;
    }
    return descriptor_of(h, descriptor_flags);
}

// The handle is only borrowed: the descriptor still owns it, so it must not be passed to
// CloseHandle.
HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Read by remove_and_end on another thread; null until on_end_request sets it.
void (*remove_on_request)() = nullptr;

// Called on a thread of its own; the default handler that follows ends the
// program as it was asked to.
BOOL WINAPI remove_and_end(DWORD event) {
    if (remove_on_request != nullptr) remove_on_request();
    (void)event;
    return FALSE;
}

}  // namespace

// Failing to open gives none whatever the cause, a refused access as much as a missing file; errno
// tells them apart.
path_kind kind_at(const std::string& path, links l) {
    HANDLE h = open_to_look_at(path, l);
    if (h == INVALID_HANDLE_VALUE) return path_kind::none;
    const path_kind kind = kind_of_handle(h, nullptr);
    CloseHandle(h);
    return kind;
}

// Unlike kind_at it leaves the handle open, since that belongs to fd.
path_kind kind_of_open(int fd, int64_t* size) {
    HANDLE h = handle_of(fd);
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return path_kind::none;
    }
    return kind_of_handle(h, size);
}

// The volume's serial number and the file's index on it are what Windows offers for telling
// whether two names lead to one file. Links are followed, so a link and its target compare equal.
// out is left alone on failure.
bool identity_of(const std::string& path, file_identity& out) {
    HANDLE h = open_to_look_at(path);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!known) return false;
    out = {info.dwVolumeSerialNumber, (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    return true;
}

// The colon counts as a separator so that "C:a.txt" gives 2. A path ending in a separator gives
// its own length, an empty file name. Searching bytes is sound in UTF-8, where no part of a longer
// character equals an ASCII one.
size_t file_name_start(const std::string& path) {
    const size_t separator = path.find_last_of("/\\:");
    return separator == std::string::npos ? 0 : separator + 1;
}

std::string running_program_folder() {
    wchar_t path[32768];
    const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    // A path that does not fit is cut short and the buffer's full size returned, so n equal to
    // that size is a failure too.
    if (n == 0 || n >= std::size(path)) return {};
    const std::string program = narrow(path);
    const size_t start = file_name_start(program);
    // The separator is dropped with the name: for "C:\games\sf.exe" start is 9, and the first 8
    // characters, "C:\games", are returned.
    return start > 0 ? program.substr(0, start - 1) : std::string();
}

// A folder is opened too (as POSIX systems open one), for the reader to
// find that it is no regular file.
int open_to_read(const std::string& path) {
    return open_with(path, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, _O_RDONLY);
}

// OPEN_EXISTING makes a missing name fail rather than create an ordinary file there.
int open_device_to_write(const std::string& path) {
    return open_with(path, GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
}

// The name must end in six X's, which are overwritten in place, so the caller finds the chosen
// name in the same string. CREATE_NEW tests for the file and makes it in one step, so two programs
// cannot both be given one name.
int create_temporary(std::string& name) {
    const size_t xs = name.size() >= 6 ? name.size() - 6 : 0;
    if (name.compare(xs, std::string::npos, "XXXXXX") != 0) {
        errno = EINVAL;
        return -1;
    }
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    uint64_t seed = GetTickCount64() ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 32) ^
                    reinterpret_cast<uintptr_t>(&name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (size_t i = xs; i < name.size(); ++i) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            // The high bits are used because the low bits of such a generator repeat after short
            // cycles. Subtracting 1 leaves the array's ending null out of the 62 choices.
            name[i] = letters[(seed >> 33) % (sizeof letters - 1)];
        }
        const int fd = open_with(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, 0);
        // Only a name already taken is worth another try; any other error would just come back.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool replace_file(const std::string& from, const std::string& to) {
    std::wstring wide_from, wide_to;
    if (!widen(from, wide_from) || !widen(to, wide_to)) {
        errno = ENOENT;
        return false;
    }
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails, as EXDEV, instead of becoming
    // a slow copy that could stop halfway. Write-through holds the return until the move is on the
    // disk.
    if (MoveFileExW(wide_from.c_str(), wide_to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    set_errno_from_last_error();
    return false;
}

// No allocation: the handler that removes the temporary files calls it.
bool remove_file(const char* path) {
    // A fixed stack buffer of 2080 wide characters, the ending null included; a longer name fails
    // to convert and nothing is deleted.
    wchar_t name[MAX_PATH * 8];
    if (MultiByteToWideChar(CP_UTF8, 0, path, -1, name, static_cast<int>(std::size(name))) <= 0) return false;
    return DeleteFileW(name) != 0;
}

int64_t read_some(int fd, void* buffer, size_t size) {
    // _read refuses counts above INT_MAX. A call can therefore return fewer bytes than asked, and
    // callers must go on until 0, the end, or -1, an error.
    const unsigned most = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
    return _read(fd, buffer, most);
}

// The place travels with each write in OVERLAPPED, so the descriptor's current position does not
// matter. On failure, earlier pieces may already be in the file.
bool write_all_at(int fd, const void* data, size_t size, int64_t offset) {
    HANDLE h = handle_of(fd);
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const auto at = static_cast<uint64_t>(offset) + done;
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        // WriteFile's count is 32 bits, so large data goes in pieces of at most 1 GiB: 2.5 GiB
        // takes at least three.
        const DWORD want = size - done > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size - done);
        DWORD wrote = 0;
        if (!WriteFile(h, bytes + done, want, &wrote, &where)) {
            set_errno_from_last_error();
            return false;
        }
        // A write that succeeds without progress would repeat for ever, so it is reported as a
        // full disk.
        if (wrote == 0) {
            errno = ENOSPC;
            return false;
        }
        done += wrote;
    }
    return true;
}

bool cut_file(int fd, int64_t size) { return _chsize_s(fd, size) == 0; }

// Pipes and consoles have nothing to commit to a disk, so they count as synced.
bool sync_file(int fd) { return GetFileType(handle_of(fd)) != FILE_TYPE_DISK || _commit(fd) == 0; }

int close_file(int fd) { return _close(fd); }

// Both descriptors share one file position, and each must be closed.
int duplicate_file(int fd) { return _dup(fd); }

// On success the stream owns fd, and fclose closes it; on failure fd is still the caller's.
std::FILE* stream_on(int fd, const char* mode) { return _fdopen(fd, mode); }

void write_past_size_limit_fails() {}

void on_end_request(void (*remove)()) {
    // Set before the handler is registered, so that a request arriving at once finds it.
    remove_on_request = remove;
    SetConsoleCtrlHandler(remove_and_end, TRUE);
}

void binary_standard_output() { _setmode(_fileno(stdout), _O_BINARY); }

}  // namespace sf
