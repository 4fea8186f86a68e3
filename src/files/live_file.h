// A file written as the program goes, on disk at every moment once begun, so
// that a program that is killed keeps what it wrote (a recording, the game's
// trace). Made ready before anything else is done: refused then when it
// exists and may not be replaced, when it is one of the files the run reads,
// or when it cannot be created. Until begin() it is written under a
// temporary name beside it; begin() puts it in place of the named file,
// and from then on every write goes there. Dropped before begin(), it
// leaves the named file as it was. A device or FIFO named (/dev/null) is
// written as it is, from the start.
#pragma once

#include <string>
#include <vector>

#include "files/os_files.h"

namespace sf {

// Whether two paths name one file: the same file now, or, for files not
// made yet, one name in the same folder.
bool same_file(const std::string& a, const std::string& b);

class live_file {
public:
    live_file() = default;
    live_file(const live_file&) = delete;
    live_file& operator=(const live_file&) = delete;
    ~live_file();  // a file never begun is removed

    // what says what the file is for in messages ("write the trace").
    // read_by_run: the files the same run reads, none of which may be
    // written. False with error: "cannot write the trace PATH: WHY".
    bool open(const std::string& path, const std::string& what, bool replace,
              const std::vector<file_identity>& read_by_run, std::string& error);
    bool is_open() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    const std::string& path() const { return path_; }

    // Puts the file in place (nothing to do for a file never opened or a
    // device): false with error when it cannot be.
    bool begin(std::string& error);
    // Closes it; a file never begun is removed, the named one left as it was.
    void drop();

private:
    std::string path_;
    std::string what_;
    std::string temporary_;  // empty once begun, or for a device
    int fd_ = -1;
};

}  // namespace sf
