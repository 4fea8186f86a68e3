#include "files/output_file.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/os_files.h"

namespace sf {

namespace {

// The registry the signal handler reads: fixed slots, as a handler may not
// allocate. A path too long for a slot is not registered (and then not
// removed by a signal, only by the program itself).
constexpr size_t temporary_slots = 32;
constexpr size_t slot_size = 4096;
char temporaries[temporary_slots][slot_size];
volatile sig_atomic_t temporaries_used[temporary_slots];

void remove_registered() {
    for (size_t i = 0; i < temporary_slots; ++i)
        if (temporaries_used[i] != 0) remove_file(temporaries[i]);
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

void remove_temporaries_on_signals() { on_end_request(remove_registered); }

output_file::~output_file() {
    if (stream_ != nullptr) std::fclose(stream_);
    if (!temporary_.empty() && !committed_) {
        remove_file(temporary_.c_str());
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
    write_past_size_limit_fails();
    // A device or FIFO named as the output (/dev/stdout, a pipe) is written
    // as it is: there is nothing to rename into its place.
    const path_kind kind = kind_at(path_);
    if (kind == path_kind::folder) return fail(EISDIR);
    if (kind == path_kind::other) {
        const int fd = open_device_to_write(path_);
        if (fd < 0) return fail(errno);
        return open_stream(fd);
    }
    std::string name = temporary_name(path_);
    const int fd = create_temporary(name);
    if (fd < 0) return fail(errno);
    temporary_ = name;
    register_temporary(temporary_);
    return open_stream(fd);
}

bool output_file::open_stream(int fd) {
    stream_ = stream_on(fd, "wb");
    if (stream_ != nullptr) return true;
    const int e = errno;
    close_file(fd);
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
    if (ok && !sync_file(fileno(stream_))) ok = false, e = errno;
    if (std::fclose(stream_) != 0 && ok) ok = false, e = errno;
    stream_ = nullptr;
    return ok ? error_.empty() : fail(e);
}

bool output_file::commit() {
    if (!finish()) return false;
    if (committed_ || temporary_.empty()) return true;
    if (!replace_file(temporary_, path_)) return fail(errno);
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
