/*
 * Keeps one descriptor from open() through begin() to drop(). open() settles every refusal first,
 * then makes a temporary file or opens a device directly. begin() only renames, so fd_ stays as it
 * is and what was already written moves with the file. While temporary_ is not empty, the file is
 * not yet in place and drop() removes it.
 */
#include "files/live_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/output_file.h"

namespace sf {

bool same_file(const std::string& a, const std::string& b) {
    file_identity ia, ib;
    if (identity_of(a, ia) && identity_of(b, ib)) return ia == ib;
    // With no folder in the name, "x" is looked up in ".", so "x" and "./x" compare as one file
    // even before either exists.
    auto folder = [](const std::string& p) {
        const size_t start = file_name_start(p);
        return start == 0 ? std::string(".") : p.substr(0, start);
    };
    auto base = [](const std::string& p) { return p.substr(file_name_start(p)); };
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
    const path_kind kind = kind_at(path);
    if (kind != path_kind::none) {
        file_identity id;
        // Compared by identity, so a link or another spelling of the path is caught too, and
        // before replace is looked at, so --force cannot override it.
        if (identity_of(path, id) && std::find(read_by_run.begin(), read_by_run.end(), id) != read_by_run.end())
            return refuse("the game reads that file");
        if (kind == path_kind::folder) return refuse("it is a folder");
        if (kind == path_kind::other) {
            // A FIFO that nobody reads is refused, never waited on.
            fd_ = open_device_to_write(path);
            if (fd_ < 0) return refuse(std::strerror(errno));
            return true;
        }
        if (!replace) return refuse("the file exists (--force replaces it)");
    }
    std::string name = temporary_name(path);
    fd_ = create_temporary(name);
    if (fd_ < 0) return refuse(std::strerror(errno));
    temporary_ = name;
    register_temporary(temporary_);
    return true;
}

bool live_file::begin(std::string& error) {
    if (fd_ < 0 || temporary_.empty()) return true;  // nothing made ready, or a device
    if (!replace_file(temporary_, path_)) {
        error = "cannot " + what_ + " " + path_ + ": " + std::strerror(errno);
        return false;
    }
    // The temporary name is gone after the rename; clearing it keeps drop() from trying to remove
    // it. After a failed rename it stays set, so drop() still cleans up.
    forget_temporary(temporary_);
    temporary_.clear();
    return true;
}

void live_file::drop() {
    if (fd_ >= 0) close_file(fd_);
    fd_ = -1;
    if (!temporary_.empty()) {
        remove_file(temporary_.c_str());
        forget_temporary(temporary_);
        temporary_.clear();
    }
}

}  // namespace sf
