#include "play/play.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "files/live_file.h"
#include "game/game.h"
#include "recording/recording_header.h"
#include "recording/key_recorder.h"
#include "recording/key_script.h"
#include "recording/trace.h"
#include "shell/frame_loop.h"
#include "shell/play_listed.h"
#include "play/recorded_keys.h"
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
    std::string warning = changed_files_warning(changed_game_files(text, where));
    if (!warning.empty()) std::fprintf(stderr, "scrollfire: %s\n", warning.c_str());
    return r;
}

// The tune a list starts last, if any.
std::optional<tune> last_tune(const frame_events& events) {
    std::optional<tune> t;
    for (const frame_event& e : events)
        if (e.type == event_type::tune) t = static_cast<tune>(e.id);
    return t;
}

// The files this run reads: every game file where the game finds it, and
// the recording it plays.
std::vector<file_identity> files_read(const game_file_path& where, const std::string& recording) {
    std::vector<file_identity> ids;
    file_identity id;
    for (const std::string& name : game_file_names())
        if (identity_of(where(name), id)) ids.push_back(id);
    if (!recording.empty() && identity_of(recording, id)) ids.push_back(id);
    return ids;
}

// Whether two paths name one file: the same file now, or names in the
// same folder that are one name.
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

int play_game(platform& real, key_source& keyboard, const game_options& options) {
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

    // Neither output may be a file this run reads, nor the other output;
    // each is put in place only once play starts.
    std::vector<file_identity> read_by_run = files_read(where, source);
    if (!o.record.empty() && !o.trace.empty() && same_file(o.record, o.trace))
        return refuse("--record and --trace name the same file, " + o.trace);
    key_recorder recorder;
    if (!o.record.empty()) {
        std::string error;
        if (!recorder.open(o.record, o.force, recording_header(where, "scrollfire " SCROLLFIRE_VERSION), read_by_run,
                           error))
            return refuse(error);
    }
    live_file trace_out;
    std::unique_ptr<std::FILE, file_closer> trace_file;
    if (!o.trace.empty()) {
        std::string error;
        if (!trace_out.open(o.trace, "write the trace", o.force, read_by_run, error)) return refuse(error);
        const int fd = ::dup(trace_out.descriptor());
        if (fd >= 0) trace_file.reset(::fdopen(fd, "w"));
        if (!trace_file) {
            if (fd >= 0) ::close(fd);
            return refuse("cannot write the trace " + o.trace);
        }
    }
    // A game that could not start leaves both files as they were.
    auto forget_outputs = [&] {
        recorder.drop();
        trace_file.reset();
        trace_out.drop();
    };
    trace_writer trace(trace_file.get(), true);

    // A recording watched, or played up to the moment of --from, gives the
    // keys; the player's Escape (and the window's close button) still ends it.
    key_script_player script(recording ? recording->runs : std::vector<key_run>{});
    recorded_keys replayed(script, keyboard);
    game g;
    frame_events events;
    picture canvas(screen_w, screen_h);
    g.io.keys = recording ? static_cast<key_source*>(&replayed) : &keyboard;
    g.io.events = &events;
    std::string error = start_up(g, real);
    if (!error.empty()) {
        forget_outputs();
        std::fprintf(stderr, "%s\n", error.c_str());
        return status_played;
    }

    // --from: the recording is played quietly, as fast as it goes, up to the
    // moment, nothing drawn or played; the game then goes on from there with
    // the player's keys, and the tune the quiet frames left playing starts.
    if (!o.from.empty()) {
        std::optional<tune> playing = last_tune(events);
        for (int64_t f = 0; f < o.at_frame; ++f) {
            events.clear();
            const frame_result r = run_frame(g);
            if (r == frame_result::escape && replayed.ended_by_player()) {
                // The player quit before the moment: the game ends as any quit does.
                shut_down(g);
                forget_outputs();
                return status_played;
            }
            if (r != frame_result::go_on) {
                shut_down(g);
                forget_outputs();
                return refuse("the game of " + o.from + " ends at frame " + std::to_string(f) + " (" + moment_of(f) +
                              "), before the moment asked for");
            }
            if (recorder.is_open()) recorder.add_frame(g.io.answered);
            if (std::optional<tune> t = last_tune(events)) playing = t;
        }
        events.clear();
        if (playing) list_event(g, {event_type::tune, static_cast<uint8_t>(*playing)});
        g.io.keys = &keyboard;
    }

    // Play starts: the outputs take the places of the files they name.
    if (!recorder.begin(error) || !trace_out.begin(error)) {
        shut_down(g);
        forget_outputs();
        return refuse(error);
    }

    // Each frame: what it played, the wait for the pace, the picture.
    g.io.canvas = &canvas;
    play_listed(real, events);
    trace.write(g, events);
    for (;;) {
        events.clear();
        const frame_result r = run_frame(g);
        if (r != frame_result::escape && recorder.is_open()) recorder.add_frame(g.io.answered);
        play_listed(real, events);
        trace.write(g, events);
        if (r == frame_result::escape) break;
        real.wait_frame();
        real.show_frame(canvas);
        if (r == frame_result::too_many_records) std::fprintf(stderr, "scrollfire: %s\n", too_many_records_message(g).c_str());
        if (r != frame_result::go_on) break;
    }
    shut_down(g);

    if (recorder.is_open()) {
        std::string message;
        if (!recorder.close(message)) std::fprintf(stderr, "scrollfire: %s\n", message.c_str());
    }
    if (trace_file) {
        bool written = !trace.failed() && std::fflush(trace_file.get()) == 0 && std::ferror(trace_file.get()) == 0;
        written &= std::fclose(trace_file.release()) == 0;
        trace_out.drop();
        // A trace with frames missing would mislead whoever compares it.
        if (!written) {
            remove_if_regular_file(o.trace);
            std::fprintf(stderr, "scrollfire: cannot write the trace %s\n", o.trace.c_str());
        }
    }
    return status_played;
}

}  // namespace sf
