#include "replay.h"

#include <cstdio>
#include <memory>

#include <algorithm>

#include "autopilot/autopilot.h"
#include "autopilot/flight.h"
#include "cli/program_version.h"
#include "files/game_folder.h"
#include "files/live_file.h"
#include "files/output_file.h"
#include "files/regular_file.h"
#include "level/level.h"
#include "picture_files.h"
#include "platform/null/null_platform.h"
#include "play/moment.h"
#include "recording/assist_lines.h"
#include "recording/key_recorder.h"
#include "recording/key_script.h"
#include "recording/recording_header.h"
#include "recording/trace.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"

namespace sf {
namespace {

int complain(const std::string& message) {
    std::fprintf(stderr, "scrollfire-replay: %s\n", message.c_str());
    return 2;
}


}  // namespace

int run_replay(const replay_options& o) {
    // Each game file from the folder, or from the game's own where the folder lacks it.
    const game_file_path where = [&o](const std::string& name) { return file_with_fallback(o.dir, o.game_folder, name); };
    // Everything that can be wrong with the command is found before the game starts.
    std::vector<key_run> runs;
    chosen_assists assist;
    if (!o.input.empty()) {
        std::string text, error, why;
        if (!read_key_script_file(o.input, text, why))
            return complain("cannot read the key script " + o.input + ": " + why);
        if (!parse_key_script(text, runs, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        // A recording plays with the assists it was made with.
        if (!read_assists(text, assist, error)) return complain(o.input + ":" + error.substr(std::string("line ").size()));
        // A recording names the files it was made with; other files still play.
        std::string warning = changed_files_warning(changed_game_files(text, where, error));
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        if (!warning.empty()) std::fprintf(stderr, "scrollfire-replay: %s\n", warning.c_str());
    }
    // No output may be a file the replay reads: the key script or a game file.
    std::vector<file_identity> read_by_run;
    file_identity id;
    for (const std::string& name : game_file_names())
        if (identity_of(where(name), id)) read_by_run.push_back(id);
    if (!o.input.empty() && identity_of(o.input, id)) read_by_run.push_back(id);
    for (const std::string* out : {&o.trace, &o.gif, &o.png})
        if (!out->empty() && *out != "-" && identity_of(*out, id) &&
            std::find(read_by_run.begin(), read_by_run.end(), id) != read_by_run.end())
            return complain("cannot write " + *out + ": the replay reads that file");
    // Nor may two outputs be one file: the later would replace the earlier.
    const std::pair<const std::string*, const std::string*> pairs[] = {
        {&o.trace, &o.gif}, {&o.trace, &o.png}, {&o.gif, &o.png}};
    for (const auto& [a, b] : pairs)
        if (!a->empty() && !b->empty() && *a != "-" && same_file(*a, *b))
            return complain("two outputs name the same file, " + *b);
    for (const std::string* out : {&o.trace, &o.gif, &o.png})
        if (!o.record.empty() && !out->empty() && same_file(o.record, *out))
            return complain("--record and another output name the same file, " + o.record);
    // The recording names the files and the assists the game is played with.
    key_recorder recorder;
    if (!o.record.empty()) {
        std::string error;
        const std::string header = recording_header(where, std::string("scrollfire-replay ") + program_version()) +
                                   assist_lines(assist);
        if (!recorder.open(o.record, true, header, read_by_run, error)) return complain(error);
    }
    // Each output is written under a temporary name and put in place only
    // once all of them have been written whole (the trace on the standard
    // output is checked as main closes it).
    std::FILE* trace_stream = o.trace == "-" ? stdout : nullptr;
    if (trace_stream != nullptr) binary_standard_output();
    std::unique_ptr<output_file> trace_file;
    if (!o.trace.empty() && o.trace != "-") {
        trace_file = std::make_unique<output_file>(o.trace);
        if (!trace_file->open()) return complain(trace_file->error());
        trace_stream = trace_file->stream();
    }
    gif_writer gif;
    if (!o.gif.empty() && !gif.open(o.gif)) return complain(gif.error());
    std::unique_ptr<output_file> png_file;
    if (!o.png.empty()) {
        png_file = std::make_unique<output_file>(o.png);
        if (!png_file->open()) return complain(png_file->error());
    }

    trace_writer trace(trace_stream);
    null_platform plat(o.dir, o.game_folder);
    game g;
    frame_events events;
    // The frames are drawn only when a picture of them is wanted.
    picture canvas(screen_w, screen_h);
    const bool drawn = !o.gif.empty() || !o.png.empty();
    fixed_keys chosen;  // the autopilot's, or Escape past the frame limit
    autopilot_flight flight;
    key_script_player script(std::move(runs));
    g.io.keys = o.input.empty() ? static_cast<key_source*>(&chosen) : &script;
    g.io.canvas = drawn ? &canvas : nullptr;
    g.io.events = &events;
    std::string error = start_up(g, plat);
    // Flown to a moment, nothing of the flight is seen: the trace starts there.
    if (o.at < 0) trace.write(g, events);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        // No frame was made: no pictures are left behind (their temporary
        // files go with them). The trace keeps what start-up played.
        if (trace_file && !trace_file->commit()) return complain(trace_file->error());
        return 1;
    }
    g.assist = assist.rules;
    const std::array<rgb, 256> colours = full_colours(plat.screen_palette());
    std::string recorded;
    if (recorder.is_open() && !recorder.begin(recorded)) return complain(recorded);

    // --at: the autopilot flies the level to the moment, drawing nothing,
    // and the tune playing then starts as the frames shown begin.
    int64_t flown = 0;
    if (o.at > 0) {
        std::optional<tune> playing;
        for (const frame_event& e : events)
            if (e.type == event_type::tune) playing = static_cast<tune>(e.id);
        picture* canvas_then = g.io.canvas;
        key_source* keys_then = g.io.keys;
        g.io.canvas = nullptr;
        g.io.keys = &chosen;
        for (; flown < o.at; ++flown) {
            chosen.hold(flight.keys(g, flown));
            events.clear();
            const frame_result r = run_frame(g);
            if (r != frame_result::go_on) {
                shut_down(g);
                return complain("the game the autopilot plays ends at frame " + std::to_string(flown) + " (" +
                                moment_of(flown) + "), before --at (" + moment_of(o.at) + ")");
            }
            recorder.add_frame(g.io.answered);
            for (const frame_event& e : events)
                if (e.type == event_type::tune) playing = static_cast<tune>(e.id);
        }
        g.io.canvas = canvas_then;
        g.io.keys = keys_then;
        events.clear();
        if (playing) list_event(g, {event_type::tune, static_cast<uint8_t>(*playing)});
        trace.write(g, events);
    }

    int status = 0;
    int64_t made = 0;  // frames shown
    int64_t kept = 0;  // of them, frames in the GIF
    bool pictures_ok = true;
    for (;;) {
        // Without a frame limit the autopilot plays the level to its end.
        const bool autopilot_done = o.autopilot && o.frames < 0 && made > 0 && level_over(g);
        if ((o.frames >= 0 && made >= o.frames) || autopilot_done) {
            chosen.hold(key_bit(key::esc));
            g.io.keys = &chosen;
        } else if (o.autopilot) {
            chosen.hold(flight.keys(g, flown + made));
        }
        events.clear();
        frame_result r = run_frame(g);
        trace.write(g, events);
        if (r != frame_result::escape) {
            recorder.add_frame(g.io.answered);
            if (!o.gif.empty() && made >= o.from && (made - o.from) % o.every == 0) {
                pictures_ok &= gif.add_frame(canvas, colours, gif_delay(kept, o.every));
                ++kept;
            }
            ++made;
        }
        if (r == frame_result::too_many_records) {
            std::fprintf(stderr, "scrollfire-replay: %s\n", too_many_records_message(g).c_str());
            status = 1;
        }
        if (r != frame_result::go_on) break;
    }

    if (made <= o.from && o.from > 0) {
        shut_down(g);  // nothing is put in place: the temporary files go
        return complain("the game ends after " + std::to_string(made) + " frames, before --from " +
                        std::to_string(o.from));
    }
    // With no frame made, the pictures show the cleared buffer.
    if (!o.gif.empty() && kept == 0)
        pictures_ok &= gif.add_frame(canvas, colours, gif_delay(0, o.every));
    if (png_file && !write_png(png_file->stream(), canvas, colours))
        return complain("cannot write " + o.png);
    shut_down(g);

    if (trace_file && !trace_file->finish()) return complain(trace_file->error());
    if (!o.gif.empty() && (!pictures_ok || !gif.close()))
        return complain(gif.error().empty() ? "cannot write " + o.gif : gif.error());
    if (png_file && !png_file->finish()) return complain(png_file->error());
    if (trace_file && !trace_file->commit()) return complain(trace_file->error());
    if (!o.gif.empty() && !gif.commit()) return complain(gif.error());
    if (png_file && !png_file->commit()) return complain(png_file->error());
    if (recorder.is_open() && !recorder.close(recorded)) return complain(recorded);
    return status;
}

}  // namespace sf
