#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace sf {

namespace {

// The registry the signal handler reads: fixed slots, as a handler may not
// allocate. A path too long for a slot is not registered (and then not
// removed by a signal, only by the program itself).
constexpr size_t temporary_slots = 32;
constexpr size_t slot_size = 4096;
char temporaries[temporary_slots][slot_size];
volatile sig_atomic_t temporaries_used[temporary_slots];

void remove_and_end(int signal_number) {
    for (size_t i = 0; i < temporary_slots; ++i)
        if (temporaries_used[i] != 0) ::unlink(temporaries[i]);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

}  // namespace

std::string temporary_name(const std::string& path) { return path + ".XXXXXX"; }

void register_temporary(const std::string& path) {
    if (path.size() >= slot_size) return;
    for (size_t i = 0; i < temporary_slots; ++i) {
        if (temporaries_used[i] != 0) continue;
        std::memcpy(temporaries[i], path.c_str(), path.size() + 1);
        temporaries_used[i] = 1;
        return;
    }
}

void forget_temporary(const std::string& path) {
    for (size_t i = 0; i < temporary_slots; ++i)
        if (temporaries_used[i] != 0 && path == temporaries[i]) temporaries_used[i] = 0;
}

void remove_temporaries_on_signals() {
    struct sigaction act {};
    act.sa_handler = remove_and_end;
    sigemptyset(&act.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &act, nullptr);
}

output_file::~output_file() {
    if (stream_ != nullptr) std::fclose(stream_);
    if (!temporary_.empty() && !committed_) {
        ::unlink(temporary_.c_str());
        forget_temporary(temporary_);
    }
}

namespace {

// "cannot write WHAT", with the reason where it is known.
std::string cannot_write(const std::string& what, int error_number) {
    return "cannot write " + what + (error_number != 0 ? std::string(": ") + std::strerror(error_number) : "");
}

}  // namespace

bool output_file::fail(int error_number) {
    if (error_.empty()) error_ = cannot_write(path_, error_number);
    return false;
}

bool output_file::open() {
    // Past a file size limit (ulimit -f) a write then fails with EFBIG,
    // instead of the signal ending the program with a part of a file left.
    std::signal(SIGXFSZ, SIG_IGN);
    // A device or FIFO named as the output (/dev/stdout, a pipe) is written
    // as it is: there is nothing to rename into its place.
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return fail(EISDIR);
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return fail(errno);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return open_stream(fd);
    }
    std::string name = temporary_name(path_);
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return fail(errno);
    temporary_ = name;
    register_temporary(temporary_);
    // mkstemp makes the file private; it gets the mode a new file would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return open_stream(fd);
}

bool output_file::open_stream(int fd) {
    stream_ = ::fdopen(fd, "wb");
    if (stream_ != nullptr) return true;
    const int e = errno;
    ::close(fd);
    return fail(e);
}

bool output_file::write(const void* data, size_t size) {
    if (stream_ == nullptr || !error_.empty()) return false;
    if (size > 0 && std::fwrite(data, 1, size, stream_) != size) return fail(errno);
    return true;
}

bool output_file::finish() {
    if (finished_) return error_.empty();
    finished_ = true;
    if (stream_ == nullptr) return error_.empty() ? fail(EBADF) : false;
    errno = 0;
    bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_);
    int e = errno;
    if (ok && ::fsync(::fileno(stream_)) != 0 && errno != EINVAL && errno != EROFS) ok = false, e = errno;
    if (std::fclose(stream_) != 0 && ok) ok = false, e = errno;
    stream_ = nullptr;
    return ok ? error_.empty() : fail(e);
}

bool output_file::commit() {
    if (!finish()) return false;
    if (committed_ || temporary_.empty()) return true;
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) return fail(errno);
    committed_ = true;
    forget_temporary(temporary_);
    return true;
}

bool write_whole_file(const std::string& path, const void* data, size_t size, std::string& error) {
    output_file out(path);
    const bool ok = out.open() && out.write(data, size) && out.commit();
    if (!ok) error = out.error();
    return ok;
}

bool close_standard_output(std::string& error) {
    errno = 0;
    bool ok = std::fflush(stdout) == 0 && !std::ferror(stdout);
    int e = errno;
    // A closed output that nothing was written to is no failure.
    if (std::fclose(stdout) != 0 && ok && errno != EBADF) ok = false, e = errno;
    if (!ok) error = cannot_write("the standard output", e);
    return ok;
}

}  // namespace sf
