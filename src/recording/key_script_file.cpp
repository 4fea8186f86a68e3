#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "recording/key_script.h"

namespace sf {

bool read_key_script_file(const std::string& path, std::string& text, std::string& why) {
    text.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) why = std::strerror(errno);
    else if (!S_ISREG(st.st_mode)) why = "not a regular file";
    else if (st.st_size > max_key_script_bytes) why = "larger than 64 MB";
    ok = ok && why.empty();
    char chunk[65536];
    while (ok) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (static_cast<int64_t>(text.size()) + n > max_key_script_bytes) {
            why = "larger than 64 MB";  // it grew while being read
            ok = false;
        } else {
            text.append(chunk, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (!ok) text.clear();
    return ok;
}

}  // namespace sf
