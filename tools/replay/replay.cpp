#include "replay.h"

#include <cstdio>
#include <memory>

#include "autopilot.h"
#include "recording/game_files.h"
#include "recording/key_script.h"
#include "picture_files.h"
#include "platform/headless_platform.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"
#include "recording/trace.h"

namespace sf {
namespace {

struct file_closer {
    void operator()(std::FILE* f) const {
        if (f != nullptr && f != stdout) std::fclose(f);
    }
};
using file_handle = std::unique_ptr<std::FILE, file_closer>;

int complain(const std::string& message) {
    std::fprintf(stderr, "scrollfire-replay: %s\n", message.c_str());
    return 2;
}

void hold_keys(headless_platform& plat, key_set held) {
    for (key k : {key::left, key::right, key::up, key::down, key::space, key::esc}) plat.hold(k, holds(held, k));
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
        std::string warning = changed_files_warning(changed_game_files(text, o.dir));
        if (!warning.empty()) std::fprintf(stderr, "scrollfire-replay: %s\n", warning.c_str());
    }
    file_handle trace_file;
    if (o.trace == "-") {
        trace_file.reset(stdout);
    } else if (!o.trace.empty()) {
        trace_file.reset(std::fopen(o.trace.c_str(), "w"));
        if (!trace_file) return complain("cannot write the trace " + o.trace);
    }
    gif_writer gif;
    if (!o.gif.empty() && !gif.open(o.gif)) return complain("cannot write the GIF " + o.gif + ": " + gif.error());
    file_handle png_file;
    if (!o.png.empty()) {
        png_file.reset(std::fopen(o.png.c_str(), "wb"));
        if (!png_file) return complain("cannot write the PNG " + o.png);
    }

    trace_writer trace(trace_file.get());
    headless_platform plat(o.dir, &trace);
    game g(plat);
    g.observer = &trace;
    std::string error = start_up(g);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        // No frame was made: leave no empty pictures behind. The trace keeps
        // what start-up played.
        gif.close();
        if (!o.gif.empty()) remove_if_regular_file(o.gif);
        if (png_file) remove_if_regular_file(o.png);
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
        hold_keys(plat, held);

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
        shut_down(g);
        gif.close();
        if (!o.gif.empty()) remove_if_regular_file(o.gif);
        if (png_file) {
            std::fclose(png_file.release());
            remove_if_regular_file(o.png);
        }
        return complain("the game ends after " + std::to_string(made) + " frames, before --from " +
                        std::to_string(o.from));
    }
    // With no frame made, the pictures show the cleared buffer.
    if (!o.gif.empty() && kept == 0)
        pictures_ok &= gif.add_frame(plat.frame_pixels(), plat.screen_palette(), gif_delay(0, o.every));
    if (png_file) pictures_ok &= write_png(png_file.release(), plat.frame_pixels(), plat.screen_palette());
    if (!o.gif.empty()) pictures_ok &= gif.close();
    shut_down(g);

    if (trace_file && std::fflush(trace_file.get()) != 0) return complain("cannot write the trace " + o.trace);
    if (!pictures_ok) return complain("cannot write the pictures" + (gif.error().empty() ? "" : ": " + gif.error()));
    return 0;
}

}  // namespace sf
