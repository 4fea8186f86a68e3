// A file written whole or not at all, for the tools (and anything else that
// writes a file). It is written under a temporary name in the same folder
// and renamed into place only once every write, the flush to the disk and
// the close have succeeded, so a run that fails part way (a full disk, a
// file size limit) leaves the old file, or none, never a part of one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace sf {

class output_file {
public:
    explicit output_file(std::string path) : path_(std::move(path)) {}
    output_file(const output_file&) = delete;
    output_file& operator=(const output_file&) = delete;
    ~output_file();  // a file never committed is removed

    // Creates the temporary file; false, with error(), when it cannot.
    bool open();
    std::FILE* stream() const { return stream_; }
    // Writes to the file, or false; an earlier failure sticks.
    bool write(const void* data, size_t size);
    // Flushes the file to the disk and closes it; false, with error(), if
    // any write, the flush or the close failed. The file is not yet in place.
    bool finish();
    // finish(), then the rename into place; false, with error(), on failure.
    bool commit();

    const std::string& path() const { return path_; }
    // "cannot write PATH: REASON".
    const std::string& error() const { return error_; }

private:
    bool fail(int error_number);
    bool open_stream(int fd);

    std::string path_;
    std::string temporary_;
    std::FILE* stream_ = nullptr;
    bool finished_ = false;
    bool committed_ = false;
    std::string error_;
};

// The name of a temporary file beside path, for mkstemp: "PATH.XXXXXX".
std::string temporary_name(const std::string& path);

// The temporary files of this process, removed by the handlers below when
// a signal ends it. Each output_file and live_file registers its own.
void register_temporary(const std::string& path);
void forget_temporary(const std::string& path);

// SIGINT, SIGTERM and SIGHUP remove the temporary files, then end the
// program as the signal would. For the tools; the game ends through its
// own shutdown on these signals, which removes them too.
void remove_temporaries_on_signals();

// Writes size bytes to path through an output_file; false with the message.
bool write_whole_file(const std::string& path, const void* data, size_t size, std::string& error);

// Flushes and closes the standard output; false, with "cannot write the
// standard output: REASON", if a write to it, the flush or the close failed
// (a full disk, /dev/full, a closed output).
bool close_standard_output(std::string& error);

}  // namespace sf
