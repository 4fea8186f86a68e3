/*
 * Reads whole regular files into memory up to a size limit. Every path goes through
 * open_regular(), which opens first and then checks the kind of the open descriptor, so the file
 * checked is the very one read, even if the name changes meanwhile. One template, read_into(),
 * serves both read_regular() overloads. A failure is told through why, when given.
 */
#include "files/regular_file.h"

#include <algorithm>
#include <cerrno>

#include "files/os_files.h"

namespace sf {
namespace {

template <class buffer>
bool read_into(const std::string& path, size_t max_bytes, buffer& out, read_failure* why) {
    out.clear();
    read_failure failure = read_failure::none;
    const int fd = open_regular(path.c_str(), &failure);
    if (fd < 0) {
        if (why != nullptr) *why = failure;
        return false;  // errno is still open()'s
    }
    // Read to one byte past the limit, whatever size fstat gave: a file may
    // still be growing while it is read.
    size_t have = 0;
    bool ok = true;
    int read_errno = 0;
    for (;;) {
        // With max_bytes 100 the first read asks for 101. A file of 100 bytes then gets a read of
        // 1 that returns 0 and is accepted; one of 101 fills the room, want becomes 0 and the file
        // is too large.
        const size_t want = std::min<size_t>(max_bytes + 1 - have, 1 << 16);
        if (want == 0) break;
        out.resize(have + want);
        const int64_t got = read_some(fd, out.data() + have, want);
        if (got < 0) {
            read_errno = errno;
            failure = read_failure::unreadable;
            ok = false;
            break;
        }
        have += static_cast<size_t>(got);
        if (got == 0) break;
    }
    close_file(fd);
    // close_file may change errno, so the read's own error is put back for the caller.
    if (read_errno != 0) errno = read_errno;
    // Each pass enlarged out by the full amount wanted; this trims it to what was read.
    out.resize(have);
    if (ok && have > max_bytes) {
        failure = read_failure::too_large;
        ok = false;
    }
    if (!ok) out.clear();
    if (why != nullptr) *why = failure;
    return ok;
}

}  // namespace

int open_regular(const char* path, read_failure* why) {
    auto fail = [why](read_failure f) {
        if (why != nullptr) *why = f;
        return -1;
    };
    const int fd = open_to_read(path);
    // ENOTDIR means that a folder named in path is really a file, so nothing can exist there and
    // it counts as missing.
    if (fd < 0) return fail(errno == ENOENT || errno == ENOTDIR ? read_failure::missing : read_failure::unreadable);
    if (kind_of_open(fd) != path_kind::regular) {
        close_file(fd);
        return fail(read_failure::not_regular);
    }
    if (why != nullptr) *why = read_failure::none;
    return fd;
}

std::FILE* fopen_regular(const char* path, read_failure* why) {
    const int fd = open_regular(path, why);
    if (fd < 0) return nullptr;
    std::FILE* f = stream_on(fd, "rb");
    if (f == nullptr) {
        // The stream owns the descriptor only once it is made; until then it must be closed here.
        close_file(fd);
        if (why != nullptr) *why = read_failure::unreadable;
    }
    return f;
}

bool read_regular(const std::string& path, size_t max_bytes, std::vector<uint8_t>& out, read_failure* why) {
    return read_into(path, max_bytes, out, why);
}

bool read_regular(const std::string& path, size_t max_bytes, std::string& out, read_failure* why) {
    return read_into(path, max_bytes, out, why);
}

std::string read_failure_message(const std::string& path, read_failure why, size_t max_bytes) {
    switch (why) {
    case read_failure::not_regular: return "cannot read " + path + ": not a regular file";
    case read_failure::too_large:
        return "cannot read " + path + ": larger than " + std::to_string(max_bytes >> 20) + " MiB";
    case read_failure::missing: break;
    case read_failure::unreadable: break;
    case read_failure::none: break;
    }
    return "cannot read " + path;
}

}  // namespace sf
