/*
 * Turns the command line into a game_options. Each option is declared with a field or a small
 * function that takes its value, a single parse fills them, and the checks after it refuse options
 * that do not go together. Those checks read the filled options, not the parser, so they have to
 * come after the parse. The first one that fails decides the message, and the options may be
 * partly filled by then, so a caller looks at the outcome's status before using them.
 */
#include "play/game_options.h"

#include "cli/command_line.h"
#include "files/os_files.h"
#include "formats/user_text.h"
#include "game/play_state.h"
#include "play/play.h"

namespace sf {
namespace {

// Where the settings file is, as each system's desktop code looks for it.
#ifdef _WIN32
constexpr const char* settings_file_place = "%APPDATA%\\scrollfire\\scrollfire.cfg";
#else
// Only shown in the help's footer: no file is opened through it, so it must be kept in step by
// hand with the path that system_settings_file_path builds.
constexpr const char* settings_file_place =
    "$XDG_CONFIG_HOME/scrollfire/scrollfire.cfg (~/.config/scrollfire/scrollfire.cfg when unset)";
#endif

// No desktop is 64 x 320 pixels wide; a larger number is refused at once.
constexpr int largest_scale = 64;

}  // namespace

cli_outcome read_game_options(int argc, const char* const* argv, game_options& o) {
    command_line cli("scrollfire", "A vertically scrolling shoot-'em-up.");
    CLI::App& app = cli.app();
    // Neither flag stores anything itself. The pointers are kept so that the loop after the parse
    // can tell which of the two came last.
    const CLI::Option* full_screen = app.add_flag("--fullscreen")->description("Play full screen (the default)");
    const CLI::Option* window = app.add_flag("--window")->description("Play in a window");
    add_whole_number(
        app, "--scale", [&o](int64_t n) { o.scale = static_cast<int>(n); }, 1, largest_scale,
        "Enlarge the picture N times (default: the largest that fits the desktop)");
    add_path(app, "--data", o.data_dir, "Look for the game's files in DIR first, then in the game's own folder",
             "DIR");
    // An alias into o, so what is stored through r, also from the function given for --at, lands
    // in the caller's options.
    recording_options& r = o.recording;
    add_path(app, "--record", r.record, "Write the keys of the game played to FILE");
    app.add_flag("--force", r.force, "Let --record and --trace replace an existing file");
    add_path(app, "--trace", r.trace, "Write a line for every frame, sound and tune to FILE");
    add_path(app, "--watch", r.watch, "Show the game recorded in FILE");
    add_path(app, "--from", r.from, "Play the recording in FILE quietly up to --at, then go on playing");
    // The text becomes a frame number here, so later code needs only at_frame: 95, 1:35 and 6650f
    // all give 6650. The separate flag r.at is needed because --at 0 is a valid moment and leaves
    // at_frame at 0, the same as when the option is not given. It is set only once the text has
    // been understood.
    add_checked_option(
        app, "--at",
        [&r](const std::string& text) {
            if (!parse_moment(text, r.at_frame))
                throw CLI::ValidationError(
                    "--at takes seconds (95), minutes and seconds (1:35) or a frame (6650f), not " + quoted_word(text));
            r.at = true;
        },
        "The moment of --from, or alone the moment the autopilot flies the level to before the ship is yours:\n"
        "seconds (95), minutes and seconds (1:35) or a frame (6650f)",
        "TIME");
    add_whole_number(
        app, "--grace", [&o](int64_t n) { o.grace = static_cast<int32_t>(n); }, 0, longest_grace,
        "An assist: after a lost life, no other is lost for N frames (70 a second; default 0, none)");
    // A function and not a plain bool, because hud is an optional: left out, it stays empty, which
    // is different from false and lets the settings file decide.
    app.add_flag_function("--hud", [&o](int64_t) { o.hud = true; },
                          "An assist: the lives left, the weapon level and the time shown over the picture");
    app.add_flag("--invulnerable", o.invulnerable, "For level designers: the ship loses no life");
    app.add_flag("--live", o.live,
                 "For level designers: whenever the level files in --data change, the level starts again at the\n"
                 "moment it had reached (or at --at), the window kept open");
    app.footer(
        "Keys: the arrow keys move, the space bar fires, P pauses, Escape ends the game, Alt+Enter\n"
        "switches between full screen and a window. Screen, keys, gamepad and the assists can be set in\n" +
        std::string(settings_file_place) +
        ";\nthe command line wins over it. With no assist, nothing is changed in the game's rules.");
    cli_outcome outcome = cli.parse(argc, argv);
    // The later of --fullscreen and --window holds.
    for (const CLI::Option* given : app.parse_order()) {
        // Each match overwrites the one before, so --window --fullscreen ends as true and the
        // other order as false. With neither, full_screen stays empty.
        if (given == full_screen) o.full_screen = true;
        if (given == window) o.full_screen = false;
    }
    // Help, the version and usage errors leave here with a status of 0 or more; the checks below
    // are only for a line that parsed.
    if (outcome.status >= 0) return outcome;
    if (!r.watch.empty() && (!r.from.empty() || !r.record.empty()))
        return cli.usage_error("--watch cannot be used with --from or --record");
    // This holds in one direction only: --from needs --at, but --at alone passes, as the autopilot
    // then flies to that moment.
    if (!r.from.empty() && !r.at) return cli.usage_error("--from and --at go together");
    if (!r.watch.empty() && r.at) return cli.usage_error("--watch cannot be used with --at");
    // grace is an optional, so this asks whether it was given and not whether it is above zero:
    // --grace 0 is refused with a recording too.
    if ((!r.watch.empty() || !r.from.empty()) && (o.grace || o.invulnerable))
        return cli.usage_error("a recording plays with the assists it was made with: --grace and --invulnerable "
                               "cannot be used with --watch or --from");
    if (r.force && r.record.empty() && r.trace.empty()) return cli.usage_error("--force goes with --record or --trace");
    // A live game may still be given --at, which sets the moment it starts again at; only the
    // recording and trace options are refused below.
    if (o.live && o.data_dir.empty()) return cli.usage_error("--live plays the level in --data DIR: name the folder");
    if (o.live && (!r.watch.empty() || !r.from.empty() || !r.record.empty() || !r.trace.empty()))
        return cli.usage_error("a live game starts again whenever its level changes: --live cannot be used with "
                               "--watch, --from, --record or --trace");
    // The one check here that looks at the disk, left until the options are known to fit together.
    if (!o.data_dir.empty() && kind_at(o.data_dir) != path_kind::folder)
        return cli.usage_error("--data names no folder: " + quoted_path(o.data_dir));
    return outcome;
}

}  // namespace sf
