#include "replay.h"

#include <cstdio>
#include <memory>

#include "autopilot.h"
#include "recording/game_files.h"
#include "recording/key_script.h"
#include "picture_files.h"
#include "platform/headless_platform.h"
#include "platform/output_file.h"
#include "platform/regular_file.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"
#include "recording/trace.h"

namespace sf {
namespace {

int complain(const std::string& message) {
    std::fprintf(stderr, "scrollfire-replay: %s\n", message.c_str());
    return 2;
}


}  // namespace

int run_replay(const replay_options& o) {
    // Everything that can be wrong with the command is found before the game starts.
    std::vector<key_run> runs;
    if (!o.input.empty()) {
        std::string text, error, why;
        if (!read_key_script_file(o.input, text, why))
            return complain("cannot read the key script " + o.input + ": " + why);
        if (!parse_key_script(text, runs, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        // A recording names the files it was made with; other files still play.
        std::string warning = changed_files_warning(changed_game_files(text, files_in(o.dir), error));
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        if (!warning.empty()) std::fprintf(stderr, "scrollfire-replay: %s\n", warning.c_str());
    }
    // Each output is written under a temporary name and put in place only
    // once all of them have been written whole (the trace on the standard
    // output is checked as main closes it).
    std::FILE* trace_stream = o.trace == "-" ? stdout : nullptr;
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
    headless_platform plat(o.dir, &trace);
    game g(plat);
    g.observer = &trace;
    std::string error = start_up(g);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        // No frame was made: no pictures are left behind (their temporary
        // files go with them). The trace keeps what start-up played.
        if (trace_file && !trace_file->commit()) return complain(trace_file->error());
        return 1;
    }

    key_script_player script(std::move(runs));
    int64_t made = 0;  // frames shown
    int64_t kept = 0;  // of them, frames in the GIF
    bool pictures_ok = true;
    for (;;) {
        key_set held = 0;
        if (o.frames >= 0 && made >= o.frames) held = key_bit(key::esc);
        else if (o.autopilot) held = autopilot_keys(g);
        else if (!o.input.empty()) held = script.next_frame();
        plat.hold_keys(held);

        frame_result r = run_frame(g);
        if (r != frame_result::escape) {
            if (!o.gif.empty() && made >= o.from && (made - o.from) % o.every == 0) {
                pictures_ok &= gif.add_frame(plat.frame_pixels(), plat.screen_palette(), gif_delay(kept, o.every));
                ++kept;
            }
            ++made;
        }
        if (r != frame_result::go_on) {
            trace.game_ends(g, r == frame_result::no_lives_left);
            break;
        }
    }

    if (made <= o.from && o.from > 0) {
        shut_down(g);  // nothing is put in place: the temporary files go
        return complain("the game ends after " + std::to_string(made) + " frames, before --from " +
                        std::to_string(o.from));
    }
    // With no frame made, the pictures show the cleared buffer.
    if (!o.gif.empty() && kept == 0)
        pictures_ok &= gif.add_frame(plat.frame_pixels(), plat.screen_palette(), gif_delay(0, o.every));
    if (png_file && !write_png(png_file->stream(), plat.frame_pixels(), plat.screen_palette()))
        return complain("cannot write " + o.png);
    shut_down(g);

    if (trace_file && !trace_file->finish()) return complain(trace_file->error());
    if (!o.gif.empty() && (!pictures_ok || !gif.close()))
        return complain(gif.error().empty() ? "cannot write " + o.gif : gif.error());
    if (png_file && !png_file->finish()) return complain(png_file->error());
    if (trace_file && !trace_file->commit()) return complain(trace_file->error());
    if (!o.gif.empty() && !gif.commit()) return complain(gif.error());
    if (png_file && !png_file->commit()) return complain(png_file->error());
    return 0;
}

}  // namespace sf
