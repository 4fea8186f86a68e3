/*
 * Opens, starts and finishes the recording and the trace. open makes both ready, begin starts them
 * when play does, and drop or close ends them. The trace is written through a stdio stream on a
 * duplicate of trace_out_'s descriptor, so the stream and trace_out_ each have their own to close.
 */
#include "play/game_outputs.h"

#include "files/os_files.h"
#include "recording/recording_header.h"

namespace sf {

// A path that cannot be identified, such as a missing file's, is left out and does not fail the
// call.
std::vector<file_identity> files_read(const std::vector<std::string>& paths, const std::string& recording) {
    std::vector<file_identity> ids;
    file_identity id;
    for (const std::string& path : paths)
        if (identity_of(path, id)) ids.push_back(id);
    if (!recording.empty() && identity_of(recording, id)) ids.push_back(id);
    return ids;
}

// When the trace fails, the recording may already be open; it is not undone here but by drop.
bool game_outputs::open(const recording_options& o, const std::string& header,
                        const std::vector<file_identity>& read_by_run, std::string& error) {
    if (!o.record.empty() && !o.trace.empty() && same_file(o.record, o.trace)) {
        error = "--record and --trace name the same file, " + o.trace;
        return false;
    }
    if (!o.record.empty() && !recorder_.open(o.record, o.force, header, read_by_run, error)) return false;
    if (o.trace.empty()) return true;
    trace_path_ = o.trace;
    if (!trace_out_.open(o.trace, "write the trace", o.force, read_by_run, error)) return false;
    const int fd = duplicate_file(trace_out_.descriptor());
    if (fd >= 0) trace_file_.reset(stream_on(fd, "wb"));
    if (!trace_file_) {
        // No stream took the duplicate over, so it is closed by hand.
        if (fd >= 0) close_file(fd);
        error = "cannot write the trace " + o.trace;
        return false;
    }
    // Flushed at the end of every frame's drawing, so that a game killed in
    // play keeps every frame it drew.
    trace_ = trace_writer(trace_file_.get(), true);
    return true;
}

bool game_outputs::begin(std::string& error) { return recorder_.begin(error) && trace_out_.begin(error); }

void game_outputs::drop() {
    recorder_.drop();
    trace_file_.reset();
    trace_out_.drop();
}

void game_outputs::close() {
    if (recorder_.is_open()) {
        std::string message;
        if (!recorder_.close(message)) std::fprintf(stderr, "scrollfire: %s\n", message.c_str());
    }
    if (!trace_file_) return;
    bool written = !trace_.failed() && std::fflush(trace_file_.get()) == 0 && std::ferror(trace_file_.get()) == 0;
    // release gives up ownership, so the stream is closed once and the result of fclose can be
    // checked. The &= runs fclose even when an earlier write has failed.
    written &= std::fclose(trace_file_.release()) == 0;
    trace_out_.drop();
    // A trace with frames missing would mislead whoever compares it.
    if (!written) {
        remove_if_regular_file(trace_path_);
        std::fprintf(stderr, "scrollfire: cannot write the trace %s\n", trace_path_.c_str());
    }
}

}  // namespace sf
