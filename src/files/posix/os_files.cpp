// The file calls on POSIX systems.
#include "files/os_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>

namespace sf {
namespace {

// A device, a FIFO, a socket and a link seen through lstat all end up as other.
path_kind kind_of_mode(mode_t mode) {
    if (S_ISREG(mode)) return path_kind::regular;
    if (S_ISDIR(mode)) return path_kind::folder;
    return path_kind::other;
}

// Opened without waiting (O_NONBLOCK: a FIFO with nobody at the other end),
// then made blocking, so that the stream behaves like any other.
int open_without_waiting(const std::string& path, int access) {
    // With O_NONBLOCK, opening a FIFO to write fails with ENXIO when nobody reads it. O_NOCTTY
    // keeps a terminal named here from becoming the controlling one.
    const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

void (*remove_on_signal)() = nullptr;

// The default action is restored before raising the signal again, so the process really dies of it
// and its parent sees that. The signal is blocked while its handler runs, so the raised one takes
// effect on return.
void remove_and_end(int signal_number) {
    if (remove_on_signal != nullptr) remove_on_signal();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

}  // namespace

path_kind kind_at(const std::string& path, links l) {
    struct stat st {};
    if ((l == links::followed ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return path_kind::none;
    return kind_of_mode(st.st_mode);
}

path_kind kind_of_open(int fd, int64_t* size) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return path_kind::none;
    if (size != nullptr) *size = static_cast<int64_t>(st.st_size);
    return kind_of_mode(st.st_mode);
}

bool identity_of(const std::string& path, file_identity& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    out = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

// "levels/a.bmp" gives 7, "a.bmp" gives 0, and a path ending in a slash gives its own length, an
// empty last name.
size_t file_name_start(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string running_program_folder() {
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the count it returns. Where
    // /proc/self/exe does not exist the call fails and the result is empty.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    const std::string program(path, static_cast<size_t>(n));
    return program.substr(0, file_name_start(program) > 0 ? file_name_start(program) - 1 : 0);
}

int open_to_read(const std::string& path) { return open_without_waiting(path, O_RDONLY); }

int open_device_to_write(const std::string& path) { return open_without_waiting(path, O_WRONLY); }

// mkstemp writes the chosen letters into name itself, so on return the caller holds the real path.
// The umask can only be read by setting it, hence the two calls; with a mask of 022 the file ends
// up as 0644.
int create_temporary(std::string& name) {
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return -1;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // mkstemp makes the file private; it gets the mode a new file would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return fd;
}

// rename works only within one file system, which is why callers make the temporary file beside
// its target.
bool replace_file(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool remove_file(const char* path) { return ::unlink(path) == 0; }

int64_t read_some(int fd, void* buffer, size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

bool write_all_at(int fd, const void* data, size_t size, int64_t offset) {
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        // A write may take only part of the data: if 300 of 1000 bytes go out, the next call sends
        // 700 from offset + 300.
        const ssize_t n = ::pwrite(fd, bytes + done, size - done, static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of nothing sets no errno, so one is given here for the caller's message;
            // trying again could loop for ever.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool cut_file(int fd, int64_t size) { return ::ftruncate(fd, static_cast<off_t>(size)) == 0; }

bool sync_file(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS; }

int close_file(int fd) { return ::close(fd); }

// Plain dup() would give a copy without close-on-exec, which a program started from here would
// inherit.
int duplicate_file(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }

std::FILE* stream_on(int fd, const char* mode) { return ::fdopen(fd, mode); }

void write_past_size_limit_fails() { std::signal(SIGXFSZ, SIG_IGN); }

void on_end_request(void (*remove)()) {
    // Stored before the handlers are installed, so a signal arriving between the two finds it.
    // remove runs inside a handler and may call only what is allowed there, as unlink is.
    remove_on_signal = remove;
    struct sigaction act {};
    act.sa_handler = remove_and_end;
    sigemptyset(&act.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &act, nullptr);
}

// POSIX streams have no separate text mode, so there is nothing to switch.
void binary_standard_output() {}

}  // namespace sf
