// The calls on files that differ from one system to another, on UTF-8
// names; the rest of the game's file code is written on these alone. One
// source a system, chosen when the game is built: files/posix (Linux and
// the other POSIX systems) and files/windows (the wide-character calls, so
// that any name works whatever the code page).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace sf {

enum class path_kind { none, regular, folder, other };
enum class links { followed, not_followed };

// What path names; none (errno set) when there is nothing. A link not
// followed is of the kind other.
path_kind kind_at(const std::string& path, links l = links::followed);
// The kind of an open file, and its size when it is a regular one.
path_kind kind_of_open(int fd, int64_t* size = nullptr);

// A file by its device and its number there, to tell whether two names are
// one file.
struct file_identity {
    uint64_t device = 0;
    uint64_t number = 0;
    bool operator==(const file_identity&) const = default;
};

// The identity of the file or folder at path; false when there is none.
bool identity_of(const std::string& path, file_identity& out);

// Where the last name in path starts: past its last separator (/; on
// Windows also \ and the colon of a drive letter), 0 when it has none.
size_t file_name_start(const std::string& path);

// The folder of the running program's own file; empty when it cannot be
// known.
std::string running_program_folder();

// Each of these gives a descriptor, or -1 with errno set. Files are always
// opened in binary, and never inherited by a program started from here.
// To read: opening never waits (a FIFO with no writer), reading then does.
int open_to_read(const std::string& path);
// A device or FIFO that exists, to write: opening never waits.
int open_device_to_write(const std::string& path);
// A new file for reading and writing, named from name ("PATH.XXXXXX", the
// Xs replaced there), with the permissions a new file would have.
int create_temporary(std::string& name);

// Puts the file from in the place of to, replacing it, in one step: false
// with errno set.
bool replace_file(const std::string& from, const std::string& to);
// Removes a file; also from a signal handler (hence the plain string).
bool remove_file(const char* path);

// Bytes read (0 at the end), or -1 with errno; an interrupted read is retried.
int64_t read_some(int fd, void* buffer, size_t size);
// All of data written at offset, the file's position left alone: false
// with errno set.
bool write_all_at(int fd, const void* data, size_t size, int64_t offset);
// The file cut to size bytes.
bool cut_file(int fd, int64_t size);
// What was written is on the disk: true also for a file that cannot be
// flushed so (a device, a pipe, a read-only file system). False with errno.
bool sync_file(int fd);
int close_file(int fd);
int duplicate_file(int fd);
// A stdio stream on the descriptor, which it then owns.
std::FILE* stream_on(int fd, const char* mode);

// A write past a file size limit (ulimit -f) then fails, instead of ending
// the program with a part of a file left.
void write_past_size_limit_fails();
// The program asked to end (SIGINT, SIGTERM, SIGHUP; Ctrl+C, Ctrl+Break or
// its console closed on Windows) first calls remove, then ends as it was asked.
void on_end_request(void (*remove)());
// The standard output written byte for byte (Windows' text mode would turn
// each line end into two bytes).
void binary_standard_output();

}  // namespace sf
