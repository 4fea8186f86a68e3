#include "recording/key_recorder.h"

#include <cerrno>
#include <cstring>

#include "files/os_files.h"

namespace sf {
namespace {

// Writes all of text at offset; false with errno set on failure.
bool write_all_at(int fd, const std::string& text, int64_t offset) {
    return sf::write_all_at(fd, text.data(), text.size(), offset);
}

}  // namespace

key_recorder::~key_recorder() {
    std::string ignored;
    if (file_.is_open()) close(ignored);
}

bool key_recorder::open(const std::string& path, bool replace, const std::string& header,
                        const std::vector<file_identity>& read_by_run, std::string& error) {
    // A recording is a regular file: a folder, device or FIFO named is refused.
    const path_kind named = kind_at(path);
    if (named != path_kind::none && named != path_kind::regular) {
        error = "cannot create the recording " + path + ": not a regular file";
        return false;
    }
    if (!file_.open(path, "create the recording", replace, read_by_run, error)) return false;
    if (!write_all_at(file_.descriptor(), header, 0)) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        file_.drop();
        return false;
    }
    written_ = static_cast<int64_t>(header.size());
    return true;
}

bool key_recorder::begin(std::string& error) {
    flush();
    return file_.begin(error);
}

void key_recorder::drop() { file_.drop(); }

void key_recorder::end_run() {
    if (run_.frames == 0) return;
    pending_ += key_script_line(run_);
    pending_frames_ += run_.frames;
    run_ = {0, 0};
}

void key_recorder::add_frame(key_set held) {
    if (!goes_on(run_, held)) end_run();
    run_.held = held;
    ++run_.frames;
    ++frames_;
    if (++since_write_ >= frames_per_write) flush();
}

void key_recorder::fail(int err) {
    error_ = err;
    // Cut the file back to its whole lines: a line half written would be a bad line.
    if (!cut_file(file_.descriptor(), written_)) {
        // The file then ends in part of a line; the message at the end says so.
    }
}

void key_recorder::flush() {
    since_write_ = 0;
    if (!file_.is_open() || error_ != 0) return;
    std::string text = pending_;
    if (run_.frames > 0) text += key_script_line(run_);
    if (text.empty()) return;
    if (!write_all_at(file_.descriptor(), text, written_)) {
        fail(errno);
        return;
    }
    written_ += static_cast<int64_t>(pending_.size());
    frames_in_lines_ += pending_frames_;
    pending_.clear();
    pending_frames_ = 0;
}

bool key_recorder::close(std::string& error) {
    if (!file_.is_open()) return error_ == 0;
    flush();
    if (error_ == 0 && !sync_file(file_.descriptor())) error_ = errno;
    file_.drop();
    if (error_ == 0) return true;
    error = "cannot write the recording " + file_.path() + ": " + std::strerror(error_) + "; it holds the first " +
            std::to_string(frames_in_lines_) + " frames";
    return false;
}

}  // namespace sf
