/*
 * Collects a game's keys as runs of frames, writes them out as recording text, and parses such
 * text back. begin fixes the header and clears the runs, add_frame lengthens or starts a run, and
 * text joins header and runs at any moment. Both directions take checksums through checksum_on, so
 * a recording is compared with the files this platform would give the game.
 */
#include "platform/web/web_recording.h"

#include "recording/recording_header.h"

namespace sf {

std::string checksum_on(const web_platform& files, const std::string& name) {
    const std::optional<std::string_view> bytes = files.file_bytes(name);
    return bytes ? bytes_checksum(*bytes) : "missing";
}

void web_recording::begin(const web_platform& files, const chosen_assists& assists, const std::string& program) {
    header_ = recording_header_of([&files](const std::string& name) { return checksum_on(files, name); }, program) +
              assist_lines(assists);
    runs_.clear();
    frames_ = 0;
}

void web_recording::add_frame(key_set answered) {
    // A new run starts at 0 frames because the line below counts the current one in either case.
    // If the second frame goes on and the third does not, the runs hold 2 and 1.
    if (runs_.empty() || !goes_on(runs_.back(), answered)) runs_.push_back({0, answered});
    ++runs_.back().frames;
    ++frames_;
}

std::string web_recording::text() const {
    std::string out = header_;
    for (const key_run& run : runs_) out += key_script_line(run);
    return out;
}

bool read_recording(std::string_view text, const std::string& file, const web_platform& files,
                    watched_recording& out, std::string& message) {
    std::string error;
    // The messages name the file where the parsers say "input" or "line".
    if (!parse_key_script(text, out.runs, error)) {
        message = file + error.substr(error.find(':'));
        return false;
    }
    if (!read_assists(text, out.assists, error)) {
        // Cuts the 5 characters of "line ", so that the line number follows the file name and a
        // colon.
        message = file + ":" + error.substr(std::string("line ").size());
        return false;
    }
    const std::vector<std::string> changed =
        changed_game_files_of(text, [&files](const std::string& name) { return checksum_on(files, name); }, error);
    // The return value lists the changed files, so failure shows in error alone.
    if (!error.empty()) {
        message = file + error.substr(error.find(':'));
        return false;
    }
    out.warning = changed_files_warning(changed);
    return true;
}

}  // namespace sf
