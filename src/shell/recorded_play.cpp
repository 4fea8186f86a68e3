#include "shell/recorded_play.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "game/game.h"
#include "recording/game_files.h"
#include "recording/key_recorder.h"
#include "recording/key_script.h"
#include "recording/recording_platform.h"
#include "recording/trace.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"

#ifndef SCROLLFIRE_VERSION
#define SCROLLFIRE_VERSION "1.0"
#endif

namespace sf {
namespace {

constexpr int64_t frames_per_second = 70;
constexpr int status_played = 1;
constexpr int status_refused = 2;

int refuse(const std::string& message) {
    std::fprintf(stderr, "scrollfire: %s\n", message.c_str());
    return status_refused;
}

// "1:35.5" for a frame number.
std::string moment_of(int64_t frame) {
    int64_t tenths = frame * 10 / frames_per_second;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                  static_cast<long long>(tenths / 10 % 60), static_cast<long long>(tenths % 10));
    return text;
}

// A whole number of at most 9 digits, then optionally a fraction of up to
// three digits; the value in thousandths.
bool parse_thousandths(std::string_view text, int64_t& value) {
    size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view part = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (whole.empty() || whole.size() > 9 || part.size() > 3 || (dot != std::string_view::npos && part.empty()))
        return false;
    value = 0;
    for (char c : whole) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    int64_t fraction = 0;
    for (size_t i = 0; i < 3; ++i) {
        char c = i < part.size() ? part[i] : '0';
        if (c < '0' || c > '9') return false;
        fraction = fraction * 10 + (c - '0');
    }
    value = value * 1000 + fraction;
    return true;
}

// The recording of --watch or --from, read and checked.
struct loaded_recording {
    std::vector<key_run> runs;
    int64_t frames = 0;
};

std::optional<loaded_recording> load_recording(const std::string& path, const game_file_path& where, int& status) {
    std::string text, why;
    if (!read_key_script_file(path, text, why)) {
        status = refuse("cannot read the recording " + path + ": " + why);
        return std::nullopt;
    }
    loaded_recording r;
    std::string error;
    if (!parse_key_script(text, r.runs, error)) {
        // "input:LINE: ..." names the file in the game's messages.
        status = refuse(path + error.substr(error.find(':')));
        return std::nullopt;
    }
    for (const key_run& run : r.runs) r.frames += run.frames;
    std::string warning = changed_files_warning(changed_game_files(text, where, error));
    if (!error.empty()) {
        status = refuse(path + error.substr(error.find(':')));
        return std::nullopt;
    }
    if (!warning.empty()) std::fprintf(stderr, "scrollfire: %s\n", warning.c_str());
    return r;
}

struct file_closer {
    void operator()(std::FILE* f) const {
        if (f != nullptr) std::fclose(f);
    }
};

}  // namespace

bool parse_moment(std::string_view text, int64_t& frame) {
    if (!text.empty() && text.back() == 'f') {
        text.remove_suffix(1);
        if (text.empty() || text.size() > 12) return false;
        frame = 0;
        for (char c : text) {
            if (c < '0' || c > '9') return false;
            frame = frame * 10 + (c - '0');
        }
        return true;
    }
    int64_t minutes = 0;
    size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        int64_t m = 0;
        std::string_view mm = text.substr(0, colon);
        std::string_view ss = text.substr(colon + 1);
        // Seconds as two digits below 60, as a clock shows them.
        if (ss.size() < 2 || ss[0] < '0' || ss[0] > '5' || (ss.size() > 2 && ss[2] != '.')) return false;
        if (mm.find('.') != std::string_view::npos || !parse_thousandths(mm, m)) return false;
        minutes = m / 1000;
        text = ss;
    }
    int64_t thousandths = 0;
    if (!parse_thousandths(text, thousandths)) return false;
    thousandths += minutes * 60000;
    frame = (thousandths * frames_per_second + 500) / 1000;
    return true;
}

int play_game(platform& real, const game_options& options) {
    const recording_options& o = options.recording;
    // Everything that can be wrong is found before the window opens.
    // The files the game reads, --data first: the header names those.
    const game_file_path where = [&options](const std::string& name) { return game_file(options, name); };
    std::optional<loaded_recording> recording;
    const std::string& source = !o.watch.empty() ? o.watch : o.from;
    if (!source.empty()) {
        int status = 0;
        recording = load_recording(source, where, status);
        if (!recording) return status;
    }
    if (!o.from.empty() && o.at_frame > recording->frames)
        return refuse(o.from + " holds " + std::to_string(recording->frames) + " frames (" +
                      moment_of(recording->frames) + "), fewer than --at asks for (" + std::to_string(o.at_frame) +
                      " frames, " + moment_of(o.at_frame) + ")");

    key_recorder recorder;
    if (!o.record.empty()) {
        std::string error;
        if (!recorder.open(o.record, o.force, recording_header(where, "scrollfire " SCROLLFIRE_VERSION), error))
            return refuse(error);
    }
    // The recording holds the keys of a game that was played: none is left
    // behind when the game could not start.
    auto forget_recording = [&] {
        if (!recorder.is_open()) return;
        std::string ignored;
        recorder.close(ignored);
        remove_if_regular_file(o.record);
    };
    std::unique_ptr<std::FILE, file_closer> trace_file;
    if (!o.trace.empty()) {
        // O_NONBLOCK: a FIFO that nobody reads is refused, never waited on.
        const int fd = ::open(o.trace.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            trace_file.reset(::fdopen(fd, "w"));
            if (!trace_file) ::close(fd);
        }
        if (!trace_file) {
            forget_recording();
            return refuse("cannot write the trace " + o.trace);
        }
    }
    key_script_player script(recording ? recording->runs : std::vector<key_run>{});

    trace_writer trace(trace_file.get(), true);
    recording_platform plat(real);
    if (trace_file) plat.set_listener(&trace);
    plat.record_to(recorder.is_open() ? &recorder : nullptr);
    if (recording) plat.take_keys_from(&script);
    // --from: the recording is played quietly, as fast as it goes, up to the
    // moment; the game then goes on from there with the player's keys.
    plat.set_quiet(!o.from.empty());
    // A game that is neither recorded, traced nor played from a recording
    // reads its keys straight from the real platform, as it always has.
    const bool recorded = recorder.is_open() || trace_file || recording;
    game g(recorded ? static_cast<platform&>(plat) : real);
    std::string error = start_up(g, options);
    if (!error.empty()) {
        forget_recording();
        if (!o.trace.empty()) remove_if_regular_file(o.trace);
        std::fprintf(stderr, "%s\n", error.c_str());
        return status_played;
    }
    for (int64_t f = 0; f < o.at_frame && !o.from.empty(); ++f) {
        if (run_frame(g) != frame_result::go_on) {
            shut_down(g);
            forget_recording();
            if (!o.trace.empty()) remove_if_regular_file(o.trace);
            return refuse("the game of " + o.from + " ends at frame " + std::to_string(f) + " (" + moment_of(f) +
                          "), before the moment asked for");
        }
    }
    if (!o.from.empty()) {
        plat.take_keys_from(nullptr);
        plat.set_quiet(false);  // starts the tune the game would be playing
    }
    if (trace_file) g.observer = &trace;

    run_frames(g);
    shut_down(g);

    if (recorder.is_open()) {
        std::string message;
        if (!recorder.close(message)) std::fprintf(stderr, "scrollfire: %s\n", message.c_str());
    }
    if (trace_file) {
        bool written = !trace.failed() && std::fflush(trace_file.get()) == 0 && std::ferror(trace_file.get()) == 0;
        written &= std::fclose(trace_file.release()) == 0;
        // A trace with frames missing would mislead whoever compares it.
        if (!written) {
            remove_if_regular_file(o.trace);
            std::fprintf(stderr, "scrollfire: cannot write the trace %s\n", o.trace.c_str());
        }
    }
    return status_played;
}

}  // namespace sf
