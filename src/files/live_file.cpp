#include "files/live_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/output_file.h"

namespace sf {

bool identity_of(const std::string& path, file_identity& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    out = {st.st_dev, st.st_ino};
    return true;
}

bool same_file(const std::string& a, const std::string& b) {
    file_identity ia, ib;
    if (identity_of(a, ia) && identity_of(b, ib)) return ia == ib;
    auto folder = [](const std::string& p) {
        const size_t slash = p.rfind('/');
        return slash == std::string::npos ? std::string(".") : p.substr(0, slash + 1);
    };
    auto base = [](const std::string& p) {
        const size_t slash = p.rfind('/');
        return slash == std::string::npos ? p : p.substr(slash + 1);
    };
    file_identity fa, fb;
    return base(a) == base(b) && identity_of(folder(a), fa) && identity_of(folder(b), fb) && fa == fb;
}

live_file::~live_file() { drop(); }

bool live_file::open(const std::string& path, const std::string& what, bool replace,
                     const std::vector<file_identity>& read_by_run, std::string& error) {
    path_ = path;
    what_ = what;
    auto refuse = [&](const std::string& why) {
        error = "cannot " + what + " " + path + ": " + why;
        return false;
    };
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists) {
        const file_identity id{st.st_dev, st.st_ino};
        if (std::find(read_by_run.begin(), read_by_run.end(), id) != read_by_run.end())
            return refuse("the game reads that file");
        if (S_ISDIR(st.st_mode)) return refuse("it is a folder");
        if (!S_ISREG(st.st_mode)) {
            // O_NONBLOCK: a FIFO that nobody reads is refused, never waited on.
            fd_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
            if (fd_ < 0) return refuse(std::strerror(errno));
            ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
            return true;
        }
        if (!replace) return refuse("the file exists (--force replaces it)");
    }
    std::string name = temporary_name(path);
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) return refuse(std::strerror(errno));
    temporary_ = name;
    // mkstemp makes the file private; it gets the mode a new file would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
    register_temporary(temporary_);
    return true;
}

bool live_file::begin(std::string& error) {
    if (fd_ < 0 || temporary_.empty()) return true;  // nothing made ready, or a device
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        error = "cannot " + what_ + " " + path_ + ": " + std::strerror(errno);
        return false;
    }
    forget_temporary(temporary_);
    temporary_.clear();
    return true;
}

void live_file::drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        forget_temporary(temporary_);
        temporary_.clear();
    }
}

}  // namespace sf
