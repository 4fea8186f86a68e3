/*
 * Turns the command line into replay_options: each option is bound to one field of o, a single
 * parse fills them, and the checks across options come last. A field whose option is not given
 * keeps its default, so -1 in frames or at means it was left out. The game_folder field is not set
 * here; main fills it once the outcome lets it go on.
 */
#include "cli/command_line.h"
#include "formats/user_text.h"
#include "play/moment.h"

#include "replay.h"

namespace sf {

cli_outcome read_replay_options(int argc, const char* const* argv, replay_options& o) {
    command_line cli("scrollfire-replay",
                     "Runs the game without a display, with the keys from a script or from the autopilot,\n"
                     "and writes what it drew and played.");
    CLI::App& app = cli.app();
    add_path(app, "--dir", o.dir, "The folder of the game's files (default: the current folder)", "DIR");
    add_path(app, "--input", o.input, "The key script: lines of a frame count and the keys held");
    app.add_flag("--autopilot", o.autopilot, "Let the autopilot play instead of a key script");
    // 0 is a real limit: run_replay then holds Escape from the first frame. The default of -1 lies
    // outside the accepted range, so only leaving the option out gives no limit.
    add_whole_number(app, "--frames", o.frames, 0, INT64_C(1) << 40, "Stop after N frames");
    add_path(app, "--trace", o.trace, "Write a line for every frame, sound and tune (- for the standard output)");
    add_path(app, "--gif", o.gif, "Write the frames as an animated GIF");
    add_path(app, "--png", o.png, "Write the last frame as a PNG");
    // A browser shows no GIF frame for less than 2/100 s, so one frame
    // in every 70th of a second cannot be shown at its real speed.
    add_whole_number(app, "--every", o.every, 2, 1000, "Put every N-th frame into the GIF (default 2)",
                     " (a GIF frame cannot be shown for less than 1/50 s)");
    // The GIF takes frame N and every o.every-th one after it: from 10 with every 3 gives 10, 13,
    // 16.
    add_whole_number(app, "--from", o.from, 0, INT64_C(1) << 40, "Start the GIF at frame N (default 0)");
    add_checked_option(
        app, "--at",
        [&o](const std::string& text) {
            // At 70 frames a second, 95, 1:35 and 6650f all name frame 6650.
            if (!parse_moment(text, o.at))
                throw CLI::ValidationError(
                    "--at takes seconds (95), minutes and seconds (1:35) or a frame (6650f), not " + quoted_word(text));
        },
        "Let the autopilot fly the level to TIME unseen first, then play on from there (the frames, the trace\n"
        "and the pictures count from it): seconds (95), minutes and seconds (1:35) or a frame (6650f)",
        "TIME");
    add_path(app, "--record", o.record, "Write the keys of the whole game to FILE as a recording");
    cli_outcome outcome = cli.parse(argc, argv);
    if (outcome.status >= 0) return outcome;
    // These checks wait for the whole parse, so the order of the options does not matter.
    if (o.from > 0 && o.gif.empty() && o.png.empty()) return cli.usage_error("--from goes with --gif or --png");
    if (!o.input.empty() && o.autopilot) return cli.usage_error("--input and --autopilot cannot be used together");
    return outcome;
}

}  // namespace sf
